#pragma once
// The certificate of an entry as the web makes it, and the public check of
// a certificate's code (/verify/CODE). The check signs in to the record
// server as the web's own verifying role (--verify-server), never as a
// visitor: that role may read one entry by its UUID through
// hexor_verify_entry and nothing else (packaging/systemd/hexor-record-web-verify.sql).

#include <mutex>
#include <optional>
#include <string>

#include "certificate.h"
#include "pages.h"
#include "pg_db.h"
#include "web_options.h"

namespace web {

// The certificate of `entry` with the web's workshop, in `language`.
diag::Certificate CertificateOf(const WebEntry& entry, const WebOptions& options,
                                const diag::CertificateLanguage& language);

// The entry's check code, as its certificate prints it.
std::string CheckCodeOf(const WebEntry& entry);

class Verifier {
public:
    explicit Verifier(const WebOptions& options);
    // What the record says of the certificate with `code`. Throws
    // RecordServerError when the server cannot answer.
    VerifyAnswer Check(const std::string& code);

private:
    std::optional<WebEntry> Read(const std::string& uuid);
    const WebOptions& options_;
    std::mutex mutex_;  // one check at a time on the one connection
    std::optional<diag::pg::Connection> connection_;
};

}  // namespace web
