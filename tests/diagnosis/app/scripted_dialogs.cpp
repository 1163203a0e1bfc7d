#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace diag::test {

namespace {

std::optional<QString> Take(std::deque<std::optional<QString>>& queue)
{
    const bool accepted = queue.front().has_value();
    const QString text = accepted ? *queue.front() : QString();
    queue.pop_front();
    if (!accepted) return std::nullopt;
    return text;
}

}  // namespace

void ScriptedDialogs::Record(const std::string& kind, const QString& text)
{
    shown.push_back({kind, text});
    if (onShow) onShow(shown.back());
}

bool ScriptedDialogs::Confirm(const QString& question)
{
    Record("Confirm", question);
    if (confirms.empty()) {
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return false;
    }
    const bool answer = confirms.front();
    confirms.pop_front();
    return answer;
}

bool ScriptedDialogs::Warning(const QString& question)
{
    Record("Warning", question);
    if (confirms.empty()) {
        ADD_FAILURE() << "unexpected warning: " << question.toStdString();
        return false;
    }
    const bool answer = confirms.front();
    confirms.pop_front();
    return answer;
}

void ScriptedDialogs::Error(const QString& text) { Record("Error", text); }
void ScriptedDialogs::Message(const QString& text) { Record("Message", text); }
void ScriptedDialogs::Failure(const QString& text) { Record("Failure", text); }
void ScriptedDialogs::About(const QString& text) { Record("About", text); }

std::optional<QString> ScriptedDialogs::Input(const QString& caption, const QString& prompt,
                                              const QString& initial, int maxLength)
{
    inputRequests.push_back({caption, prompt, initial, maxLength});
    Record("Input", prompt);
    if (inputs.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return std::nullopt;
    }
    return Take(inputs);
}

std::optional<VehicleNames> ScriptedDialogs::Vehicle(const VehicleDialogRequest& request)
{
    vehicleRequests.push_back(request);
    const std::optional<QString> vehicle = Input(request.caption, request.vehiclePrompt, request.initial.vehicle,
                                                 request.maxLength);
    if (!vehicle) return std::nullopt;
    QString fleet = request.initial.fleet;
    if (!fleets.empty()) {
        fleet = fleets.front();
        fleets.pop_front();
    }
    return VehicleNames{*vehicle, fleet};
}

std::optional<QString> ScriptedDialogs::NextFile(const char* kind, const FileDialogRequest& request)
{
    fileRequests.push_back(request);
    Record(kind, request.title);
    if (files.empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
    }
    return Take(files);
}

std::optional<QString> ScriptedDialogs::SaveFile(const FileDialogRequest& request)
{
    return NextFile("SaveFile", request);
}

std::optional<QString> ScriptedDialogs::OpenFile(const FileDialogRequest& request)
{
    return NextFile("OpenFile", request);
}

std::vector<QString> ScriptedDialogs::Texts(const std::string& kind) const
{
    std::vector<QString> out;
    for (const auto& d : shown) {
        if (d.kind == kind) out.push_back(d.text);
    }
    return out;
}

std::vector<std::string> ScriptedDialogs::Log() const
{
    std::vector<std::string> out;
    for (const auto& d : shown) out.push_back(d.kind + ": " + d.text.toStdString());
    return out;
}

}  // namespace diag::test
