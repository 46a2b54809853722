// The files module: zip archives read through libzip and workbooks written
// through libxlsxwriter, mapped only when a lab first reads or writes one.
#include "FilesModule.h"

#include <type_traits>
#include <xlsxwriter.h>
#include <zip.h>

namespace {
// Returns null on failure. cannotOpen is written on every call and is true only for a missing or
// unopenable file; a file that opens but is no zip archive gives null with false, so the caller
// can tell the two apart.
void* ZipOpen(const char* path, bool* cannotOpen) {
    int error = 0;
    zip_t* archive = zip_open(path, ZIP_RDONLY, &error);
    *cannotOpen = !archive && (error == ZIP_ER_NOENT || error == ZIP_ER_OPEN);
    return archive;
}

// Closes the archive and frees it without writing anything back.
void ZipDiscard(void* archive) {
    zip_discard(static_cast<zip_t*>(archive));
}

// The result is an index, and 0 is a valid hit, hence the >= 0; a missing part gives -1.
bool ZipHas(void* archive, const char* part) {
    return zip_name_locate(static_cast<zip_t*>(archive), part, 0) >= 0;
}

void* ZipOpenPart(void* archive, const char* part) {
    return zip_fopen(static_cast<zip_t*>(archive), part, 0);
}

// Gives the number of bytes read, 0 at the end of the part and -1 on an error.
long long ZipRead(void* part, void* buffer, std::size_t size) {
    return zip_fread(static_cast<zip_file_t*>(part), buffer, size);
}

void ZipClosePart(void* part) {
    zip_fclose(static_cast<zip_file_t*>(part));
}

// With constant_memory off, cells stay in memory until closing and may be written in any order of
// rows.
void* BookNew(const char* path) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    return workbook_new_opt(path, &options);
}

// The sheet belongs to the book, so its pointer must not be used after BookClose.
void* BookAddSheet(void* book, const char* name) {
    return workbook_add_worksheet(static_cast<lxw_workbook*>(book), name);
}

int SheetWriteString(void* sheet, unsigned row, unsigned col, const char* text) {
    return worksheet_write_string(static_cast<lxw_worksheet*>(sheet), lxw_row_t(row), lxw_col_t(col), text,
                                  nullptr);
}

int SheetWriteNumber(void* sheet, unsigned row, unsigned col, double value) {
    return worksheet_write_number(static_cast<lxw_worksheet*>(sheet), lxw_row_t(row), lxw_col_t(col), value,
                                  nullptr);
}

const char* ErrorText(int error) {
    return lxw_strerror(lxw_error(error));
}

// The workbook file is written here, so disk errors show up in this result; the book is freed as
// well.
int BookClose(void* book) {
    return workbook_close(static_cast<lxw_workbook*>(book));
}

// The order must be that of the fields of TFilesModule. ZipDiscard and ZipClosePart have the same
// signature, so swapping them would still compile.
constexpr TFilesModule kFunctions{ZipOpen,          ZipDiscard,       ZipHas,    ZipOpenPart,
                                  ZipRead,          ZipClosePart,     BookNew,   BookAddSheet,
                                  SheetWriteString, SheetWriteNumber, ErrorText, BookClose};
} // namespace

extern "C" __attribute__((visibility("default"))) const TFilesModule* labplayer_files_functions() {
    return &kFunctions;
}

// A lookup by name checks no types, so the signature is compared with the declared one here.
static_assert(std::is_same_v<decltype(labplayer_files_functions), TFilesModuleFunction>);
static_assert(LXW_NO_ERROR == 0);
