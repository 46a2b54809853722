#pragma once
// Lab 99, "Поиск": the help-page search. No controls of its own; a holder
// passes the search text to CheckTask and reads the list of pages.
#include "Lab.h"
#include "Lab99Model.h"

#include <memory>

class TfmLab99 final : public TfmLab {
    Q_OBJECT
public:
    explicit TfmLab99(QWidget* owner = nullptr);

    // The ".htm" pages below the folder above the lab file's folder that
    // contain the text, one path a line, each ended by CR LF.
    std::string CheckTask(const std::string& text) override;

    TLab99Model& Model() { return *FModel; }

private:
    std::unique_ptr<TLab99Model> FModel;
};
