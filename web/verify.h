#pragma once
// The certificate of an entry as the web makes it, and the public check of
// a certificate's code (/verify/CODE), which signs in to the record server
// as the web's own verifying role, never as a visitor.

#include <string>

#include "certificate.h"
#include "pages.h"
#include "web_options.h"

namespace web {

// The certificate of `entry` with the web's workshop, in `language`.
diag::Certificate CertificateOf(const WebEntry& entry, const WebOptions& options,
                                const diag::CertificateLanguage& language);

// What the record says of the certificate with `code`.
VerifyAnswer CheckCertificate(const WebOptions& options, const std::string& code);

}  // namespace web
