#pragma once

// Every dialog the main window shows goes through this interface, so that
// the window's logic runs the same with the real dialogs and with answers
// given by a script.

#include <QString>

#include <optional>

namespace diag {

// A set-up file dialog as the window prepares it.
struct FileDialogRequest {
    QString title;                  // window title
    QString filter;                 // "Description|pattern|Description|pattern"
    QString defaultSuffix;          // without the dot
    QString initialDir;             // may be empty
    QString fileName;               // preset name, may be empty
    bool confirmOverwrite = false;  // save dialogs: ask before replacing a file
};

// The vehicle the instrument sits in and the fleet it belongs to.
struct VehicleNames {
    QString vehicle;
    QString fleet;
};

// The vehicle dialog as the window prepares it.
struct VehicleDialogRequest {
    QString caption;
    QString vehiclePrompt;
    QString fleetPrompt;
    VehicleNames initial;
    int maxLength = 0;  // of each name, in characters; 0 = unlimited
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Confirmation, caption "Confirm", question icon, Yes and No; true on Yes.
    virtual bool Confirm(const QString& question) = 0;
    // A question about a step that may not be undone: caption "Warning",
    // warning icon, Yes and No, No the default; true on Yes.
    virtual bool Warning(const QString& question) = 0;
    // Error dialog, caption "Error", error icon, OK.
    virtual void Error(const QString& text) = 0;
    // Plain message box captioned with the application title, OK.
    virtual void Message(const QString& text) = 0;
    // The report of an error that stopped a command (the program's one
    // error handler), captioned with the application title.
    virtual void Failure(const QString& text) = 0;
    // One-line input box; nullopt when cancelled. maxLength 0 = unlimited.
    virtual std::optional<QString> Input(const QString& caption, const QString& prompt,
                                         const QString& initial, int maxLength) = 0;
    // The vehicle and its fleet, one line each; nullopt when cancelled.
    virtual std::optional<VehicleNames> Vehicle(const VehicleDialogRequest& request) = 0;
    // File dialogs; the chosen path, or nullopt when cancelled.
    virtual std::optional<QString> SaveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> OpenFile(const FileDialogRequest& request) = 0;
    // Information box with an information icon and OK.
    virtual void About(const QString& text) = 0;
};

}  // namespace diag
