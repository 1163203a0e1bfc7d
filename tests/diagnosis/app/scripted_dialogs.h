#pragma once

// Dialogs answered by a script: every dialog shown is recorded, and the
// answers to questions, input boxes and file dialogs come from queues. A
// dialog that asks for an answer the script does not hold fails the test.

#include "dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace diag::test {

struct ShownDialog {
    std::string kind;  // Confirm, Warning, Error, Message, Failure, Input, SaveFile, OpenFile, About
    QString text;      // question, message or prompt
};

struct InputRequest {
    QString caption;
    QString prompt;
    QString initial;
    int maxLength = 0;
};

class ScriptedDialogs final : public Dialogs {
public:
    std::deque<bool> confirms;
    std::deque<std::optional<QString>> inputs;
    // The vehicle dialog takes its vehicle from `inputs` (recorded as an
    // Input with the vehicle's prompt) and its fleet from `fleets`; with
    // `fleets` empty the fleet is left as it was.
    std::deque<QString> fleets;
    std::vector<VehicleDialogRequest> vehicleRequests;
    std::deque<std::optional<QString>> files;

    std::vector<ShownDialog> shown;
    std::vector<InputRequest> inputRequests;
    std::vector<FileDialogRequest> fileRequests;
    // Runs as each dialog is shown, e.g. to look at the window behind it.
    std::function<void(const ShownDialog&)> onShow;

    bool Confirm(const QString& question) override;
    // Answered from `confirms` as well.
    bool Warning(const QString& question) override;
    void Error(const QString& text) override;
    void Message(const QString& text) override;
    void Failure(const QString& text) override;
    std::optional<QString> Input(const QString& caption, const QString& prompt, const QString& initial,
                                 int maxLength) override;
    std::optional<VehicleNames> Vehicle(const VehicleDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    void About(const QString& text) override;

    // The texts of the dialogs of one kind, in order.
    std::vector<QString> Texts(const std::string& kind) const;
    // Every dialog as "Kind: text", in order.
    std::vector<std::string> Log() const;

private:
    void Record(const std::string& kind, const QString& text);
    std::optional<QString> NextFile(const char* kind, const FileDialogRequest& request);
};

}  // namespace diag::test
