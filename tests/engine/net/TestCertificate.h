#pragma once

#include <string>

// Writes a self-signed certificate for the host name `host` and its key as PEM files.
// Returns false if OpenSSL could not make them.
bool WriteSelfSignedCertificate(const std::string& host, const std::string& certificateFile,
                                const std::string& keyFile);
