#pragma once
// Lab 00: the answer checker. One panel fills the window and shows the
// verdict of the last check; a holder passes the answers to CheckTask.
#include "Lab.h"
#include "Lab00Model.h"

#include <memory>

class QLabel;

class TfmLab00 final : public TfmLab {
    Q_OBJECT
public:
    explicit TfmLab00(QWidget* owner = nullptr);

    // The key lines, each cut to its name, "=" and first alternative or
    // number. Throws ELabError without a key file.
    std::string QueryText(int index) override;
    // Writes the answers of the last check, one line each.
    void SaveLab(const std::string& path) override;
    // One digit per answer line ("0" not judged, "1" right, "2" wrong), read
    // against the key file, which is read anew each time; throws ELabError
    // without one.
    std::string CheckTask(const std::string& text) override;

    const TLab00Model& Model() const { return *FModel; }
    TLab00Model& Model() { return *FModel; }

    QLabel* Panel1 = nullptr; // owned by the window

private:
    std::string KeyFile() const;

    std::unique_ptr<TLab00Model> FModel;
};
