#pragma once
// TBatchLab: a lab held without its window, for a batch run whose
// operations the lab's model answers alone. Each lab that has one gives the
// operations it does exactly as its window does them; the program opens the
// window for any other. Registered per lab code like the windows.
//
// Text fields are cp1251 as in the window (LabCode, UserName, Password,
// TaskFileName, Caption); LabFileName is a native path.
#include "LabModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TLabReport;

// The holder's operations on a lab, in the order a batch run does them.
enum class TBatchOp { Title, Param, Run, Check, Query, Save, Report };

class TBatchLab {
public:
    virtual ~TBatchLab() = default;

    // Whether this lab does `op` exactly as its window does.
    virtual bool Supports(TBatchOp op) const = 0;
    // The caption the lab's window is created with (UTF-8).
    virtual std::string WindowCaption() const = 0;

    // Reads the lab file as the window's LoadLab does; throws ELabError
    // when it does not read.
    virtual void LoadLab(const std::string& path) = 0;
    // The operations; only those Supports() names are called. The base
    // does what a lab window's base does: no parameter, no series, the
    // verdict "0", an empty query, no saving, nothing to report.
    virtual void SetTitle(const std::string& text);
    virtual void SetParameter(const std::string& text);
    virtual void RunSeries(int n);
    virtual std::string CheckTask(const std::string& text);
    virtual std::string QueryText(int index);
    virtual void SaveLab(const std::string& path);
    virtual void Report(TLabReport& report);

    // TempFolder + TaskFileName, the cp1251 name converted to a native path.
    std::string TaskFilePath() const;
    // The task as a model judges it: the task file read from TaskFilePath()
    // (throws when it does not read), the holder's answer `text` and the
    // lab file's name.
    TLabTask ReadTask(const std::string& text) const;

    std::string LabCode;
    std::string UserName;
    std::string Password;
    std::string LabFileName;
    std::string TaskFileName;
    std::string TitleText;
    // What the window's title label shows (cp1251).
    std::string Caption;
};

// The refusal of --run by a lab without a series (UTF-8).
extern const char* const kNoSeriesMessage;

// cp1251 text as a label gives it back once shown: the bytes without a
// Unicode letter (0x98) read back as '?'.
std::string ShownText(const std::string& cp1251);

using TBatchLabFactory = std::function<std::unique_ptr<TBatchLab>()>;

void RegisterBatchLab(const std::string& code, TBatchLabFactory factory);
// A new batch lab, or nullptr for a code without one.
std::unique_ptr<TBatchLab> CreateBatchLab(const std::string& code);
