#pragma once
// What one request of tripctl prints: text lines as they come, or with
// --json one JSON object on one line when the request ends (JSON Lines).

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <string>

namespace trip {
class ZEL_Trip;
}

namespace tripctl {

// Exit statuses; a run ends with the worst of its requests.
enum Status : int {
    kSucceeded = 0,
    kFailed = 1,
    kUsageError = 2,
    kRunTimeError = 3,
    kDiffers = 4,
};

// kFailed before kDiffers before kSucceeded.
Status Worse(Status a, Status b);

class Report {
public:
    // `trip`, when given, names the instrument in the JSON object.
    Report(const std::string& request, bool json, const trip::ZEL_Trip* trip);

    bool json() const { return json_; }
    // A field of the JSON object (ignored in text mode).
    void Set(const char* key, const QJsonValue& value) { object_.insert(QLatin1String(key), value); }
    // A line on standard output (text mode only).
    void Line(const std::string& text) const;
    // A failure: "tripctl: REQUEST: message" on standard error in text
    // mode, the field "error" in JSON mode.
    void Fail(const std::string& message);
    // A warning: "tripctl: REQUEST: warning: message" on standard error in
    // text mode, the field "warning" in JSON mode.
    void Warn(const std::string& message);
    // Ends the request; in JSON mode prints the object with "ok", "time"
    // and, once a tripmeter was found, "port", "device" and
    // "identification". Returns `status`.
    Status Finish(Status status);
    // Finish returns at worst `status` from now on.
    void AtLeast(Status status) { floor_ = Worse(floor_, status); }

private:
    std::string request_;
    bool json_;
    const trip::ZEL_Trip* trip_;
    QJsonObject object_;
    Status floor_ = kSucceeded;
};

// Text of the instrument or of a file as a JSON string: bytes are taken as
// Windows-1252, as the program shows them.
QString FromBytes(const std::string& bytes);

}  // namespace tripctl
