#pragma once

// The dialogs of the program as Qt shows them.

#include "dialogs.h"

#include <QPointer>
#include <QWidget>

namespace diag {

class QtDialogs final : public Dialogs {
public:
    QtDialogs() = default;
    // The window the dialogs are centred on and modal to.
    void SetParent(QWidget* parent) { parent_ = parent; }

    bool Confirm(const QString& question) override;
    bool Warning(const QString& question) override;
    void Error(const QString& text) override;
    void Message(const QString& text) override;
    void Failure(const QString& text) override;
    std::optional<VehicleNames> Vehicle(const VehicleDialogRequest& request) override;
    std::optional<QString> Input(const QString& caption, const QString& prompt,
                                 const QString& initial, int maxLength) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    void About(const QString& text) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace diag
