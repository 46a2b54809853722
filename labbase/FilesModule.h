#pragma once
// The files module (labplayer-files.so: libzip and libxlsxwriter), loaded
// when a workbook or a zipped document is first read or written. Plain C
// functions over opaque handles, in the shape of the libraries' own calls.
#include <cstddef>

struct TFilesModule {
    // Reading a zip archive. ZipOpen gives null when the file is not an
    // archive, setting `cannotOpen` when it does not open at all.
    void* (*ZipOpen)(const char* path, bool* cannotOpen);
    void (*ZipDiscard)(void* archive);
    bool (*ZipHas)(void* archive, const char* part);
    void* (*ZipOpenPart)(void* archive, const char* part);            // null when missing
    long long (*ZipRead)(void* part, void* buffer, std::size_t size); // 0 at the end, -1 on failure
    void (*ZipClosePart)(void* part);
    // Writing an .xlsx workbook. BookNew gives null on failure (errno tells
    // why), BookAddSheet null for a name that is not allowed; the writing
    // calls give 0 or an error that ErrorText describes.
    void* (*BookNew)(const char* path);
    void* (*BookAddSheet)(void* book, const char* utf8Name);
    int (*SheetWriteString)(void* sheet, unsigned row, unsigned col, const char* utf8Text);
    int (*SheetWriteNumber)(void* sheet, unsigned row, unsigned col, double value);
    const char* (*ErrorText)(int error);
    int (*BookClose)(void* book);
};

extern "C" typedef const TFilesModule* TFilesModuleFunction();
#define LABPLAYER_FILES_MODULE "labplayer-files.so"
#define LABPLAYER_FILES_FUNCTIONS "labplayer_files_functions"

// The module's functions, loaded on the first call; throws ELabError with a
// Russian message when the module is missing.
const TFilesModule& FilesModule();
