/*
 * Makes certificates for record entries and checks the codes printed on them. Verifier::Check
 * parses a code, reads the entry it names over one connection that is opened on first use and then
 * kept, and compares the code with the entry as it is now.
 */
#include "verify.h"

#include "check_code.h"
#include "record_server.h"

namespace web {

namespace {

constexpr int kVerifyConnectTimeoutSeconds = 5;

}  // namespace

diag::Certificate CertificateOf(const WebEntry& entry, const WebOptions& options,
                                const diag::CertificateLanguage& language)
{
    diag::Certificate certificate = diag::MakeCertificate(entry.server.entry, options.workshop, language);
    // The entry is the server's: its certificate carries the check code,
    // and the address that checks it under --public-url.
    diag::AddCheckCode(certificate, entry.server.entry, options.publicUrl, language);
    return certificate;
}

std::string CheckCodeOf(const WebEntry& entry) { return diag::CheckCode(entry.server.entry); }

// Only a reference is kept, so the options must outlive the Verifier.
Verifier::Verifier(const WebOptions& options) : options_(options) {}

// Check calls this with mutex_ held, since connection_ is shared by the checks.
std::optional<WebEntry> Verifier::Read(const std::string& uuid)
{
    if (!connection_) {
        connection_ = diag::pg::Connection::Open(options_.verifyServer, kVerifyConnectTimeoutSeconds);
        connection_->SetAnswerTimeout(std::chrono::seconds(5));
    }
    // The alias gives the function's result the table's name, for the same column list that the
    // queries on hexor_record use.
    const diag::pg::Result rows = connection_->Exec(
        "SELECT " + diag::ServerEntryColumns() + " FROM hexor_verify_entry($1::uuid) hexor_record", {uuid});
    if (rows.Rows() != 1) return std::nullopt;
    WebEntry entry{diag::ServerEntryFromRow(rows, 0), {}};
    entry.fleet = entry.server.entry.fleet;
    return entry;
}

VerifyAnswer Verifier::Check(const std::string& code)
{
    VerifyAnswer answer;
    answer.workshop = options_.workshop.name;
    if (options_.verifyServer.empty()) {
        answer.kind = VerifyAnswer::Kind::kNotOffered;
        return answer;
    }
    const std::optional<diag::CheckCodeParts> parts = diag::ParseCheckCode(code);
    // The answer starts as kNoSuchCertificate, so a code that cannot be parsed returns here
    // without waiting for the lock or asking the server.
    if (!parts) return answer;  // no such certificate
    const std::lock_guard<std::mutex> lock(mutex_);
    std::optional<WebEntry> entry;
    try {
        entry = Read(parts->uuid);
    } catch (const diag::RecordServerError&) {
        connection_.reset();  // a lost connection is opened again next time
        throw;
    }
    if (!entry) return answer;
    if (diag::CheckCodeMatches(entry->server.entry, code)) {
        answer.kind = VerifyAnswer::Kind::kMatches;
        answer.entry = std::move(*entry);
    } else {
        // The entry itself is left out of the answer; only the time goes back.
        answer.kind = VerifyAnswer::Kind::kChanged;
        answer.changedTime = entry->server.received;
    }
    return answer;
}

}  // namespace web
