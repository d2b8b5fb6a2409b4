#pragma once
// Verifying minisign signatures (Ed25519, plain or BLAKE2b-512 pre-hashed) with libsodium.
#include <span>
#include <string>

namespace fw {

/// Verifies `data` against `signature_file` (the text of a .minisig file, Base64 encoded)
/// with `public_key_file` (the text of a minisign public key file, Base64 encoded): the
/// key id must match, and both the signature and the trusted comment's global signature
/// must verify. A Failure names what did not.
void verify_minisign(const std::string& public_key_file, const std::string& signature_file,
                     std::span<const unsigned char> data);

}  // namespace fw
