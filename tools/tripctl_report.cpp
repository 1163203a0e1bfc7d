/*
 * Collects what one request has to say and delivers it as text or as JSON. Text goes out at once;
 * JSON fields gather in one object that Finish prints. Reporting a failure does not set the
 * status: the caller passes it to Finish, which raises it to the floor set earlier.
 */
#include "tripctl_report.h"

#include "windows1252.h"

#include "trip/ZEL_Trip.h"

#include <QDateTime>
#include <QJsonDocument>

#include <iostream>

namespace tripctl {

Status Worse(Status a, Status b)
{
    // The enum's numbers do not give the order: kDiffers is 4 but ranks 1, below kFailed with 2,
    // so Worse(kDiffers, kFailed) is kFailed.
    auto rank = [](Status s) { return s == kFailed ? 2 : s == kDiffers ? 1
                                                                       : 0; };
    return rank(a) >= rank(b) ? a : b;
}

Report::Report(const std::string& request, bool json, const trip::ZEL_Trip* trip)
    : request_(request), json_(json), trip_(trip)
{
    object_.insert(QStringLiteral("request"), QString::fromStdString(request));
}

void Report::Line(const std::string& text) const
{
    if (!json_) std::cout << text << std::endl;
}

void Report::Fail(const std::string& message)
{
    if (json_) {
        // Inserting under an existing key replaces its value, so the object carries the last
        // message reported.
        object_.insert(QStringLiteral("error"), QString::fromStdString(message));
    } else {
        std::cout.flush();
        std::cerr << "tripctl: " << request_ << ": " << message << std::endl;
    }
}

void Report::Warn(const std::string& message)
{
    if (json_) {
        object_.insert(QStringLiteral("warning"), QString::fromStdString(message));
    } else {
        std::cout.flush();
        std::cerr << "tripctl: " << request_ << ": warning: " << message << std::endl;
    }
}

Status Report::Finish(Status status)
{
    status = Worse(status, floor_);
    if (json_) {
        // A difference found still counts as ok, since the request did its work; only the exit
        // status tells it from equality.
        object_.insert(QStringLiteral("ok"), status == kSucceeded || status == kDiffers);
        object_.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        const trip::ConnectionSnapshot connection = trip_ ? trip_->Connection() : trip::ConnectionSnapshot{};
        if (connection.number > 0) {
            object_.insert(QStringLiteral("port"), QStringLiteral("COM%1").arg(connection.port));
            object_.insert(QStringLiteral("device"), QString::fromStdString(connection.device));
            object_.insert(QStringLiteral("identification"), FromBytes(connection.identification));
        }
        std::cout << QJsonDocument(object_).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    }
    return status;
}

QString FromBytes(const std::string& bytes) { return diag::FromWindows1252(bytes); }

}  // namespace tripctl
