// minisign files: a key or signature line in Base64 after an untrusted comment, and for a
// signature a trusted comment whose global signature covers the signature and the comment.
#include "fw/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "fw/failure.h"

namespace fw {

namespace {

constexpr std::size_t key_id_size = 8;
using Bytes = std::vector<unsigned char>;

// The key id only tells which key a signature belongs to; the proof lies in the key itself.
struct PublicKey {
    std::array<unsigned char, key_id_size> key_id{};
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key{};
};

struct Signature {
    bool prehashed = false;
    std::array<unsigned char, key_id_size> key_id{};
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    std::string trusted_comment;
    Bytes global_signature;
};

// Decoded bytes never outnumber the Base64 characters, so a buffer of the text's size is enough
// and is cut to the real length afterwards. Spaces and line ends are skipped. With no end pointer
// given, libsodium refuses text that it cannot read to its end.
Bytes base64_decode(const std::string& text, const char* what) {
    Bytes out(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), " \r\n", &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        fail(std::string(what) + " is not valid Base64");
    out.resize(length);
    return out;
}

/// The file's lines, without their line ends.
std::vector<std::string> lines_of(const Bytes& file) {
    std::vector<std::string> lines;
    std::string line;
    for (unsigned char c : file) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line.push_back(static_cast<char>(c));
        }
    }
    // A last line without a line end still counts, while a final line end adds no empty line:
    // "a\r\nb" and "a\r\nb\n" both give "a" and "b".
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Base64 is undone twice: once for the file as a whole, then for its second line, which holds the
// key.
PublicKey read_public_key(const std::string& file_base64) {
    auto lines = lines_of(base64_decode(file_base64, "the public key"));
    if (lines.size() < 2 || !lines[0].starts_with("untrusted comment:"))
        fail("the public key is not a minisign public key");
    Bytes raw = base64_decode(lines[1], "the public key");
    PublicKey key;
    // The layout is two algorithm letters, the key id and the key: 2 + 8 + 32 = 42 bytes. The
    // exact size is tested first, so the reads and copies stay in bounds.
    if (raw.size() != 2 + key_id_size + key.key.size() || raw[0] != 'E' || raw[1] != 'd')
        fail("the public key is not a minisign Ed25519 public key");
    std::copy_n(raw.begin() + 2, key_id_size, key.key_id.begin());
    std::copy_n(raw.begin() + 2 + key_id_size, key.key.size(), key.key.begin());
    return key;
}

Signature read_signature(const std::string& file_base64) {
    auto lines = lines_of(base64_decode(file_base64, "the signature"));
    constexpr std::string_view trusted = "trusted comment: ";
    if (lines.size() < 4 || !lines[0].starts_with("untrusted comment:") || !lines[2].starts_with(trusted))
        fail("the signature is not a minisign signature");
    Bytes raw = base64_decode(lines[1], "the signature");
    Signature sig;
    // The same layout with a 64-byte signature, 74 bytes in all. "Ed" signs the data itself and
    // "ED" a hash of it, which is what prehashed records.
    if (raw.size() != 2 + key_id_size + sig.signature.size() || raw[0] != 'E' ||
        (raw[1] != 'd' && raw[1] != 'D'))
        fail("the signature is not a minisign Ed25519 signature");
    sig.prehashed = raw[1] == 'D';
    std::copy_n(raw.begin() + 2, key_id_size, sig.key_id.begin());
    std::copy_n(raw.begin() + 2 + key_id_size, sig.signature.size(), sig.signature.begin());
    sig.trusted_comment = lines[2].substr(trusted.size());
    sig.global_signature = base64_decode(lines[3], "the signature");
    // The verifying call takes a bare pointer and reads crypto_sign_BYTES from it, so a shorter
    // value must be stopped here.
    if (sig.global_signature.size() != crypto_sign_BYTES)
        fail("the signature's global signature is malformed");
    return sig;
}

bool signature_verifies(const unsigned char* signature, const Bytes& message, const PublicKey& key) {
    return crypto_sign_verify_detached(signature, message.data(), message.size(), key.key.data()) == 0;
}

// What the signature was made over: the data itself or, when prehashed, its 64-byte BLAKE2b
// digest, without a key.
Bytes signed_message(const Signature& sig, std::span<const unsigned char> data) {
    if (!sig.prehashed) return Bytes(data.begin(), data.end());
    Bytes digest(crypto_generichash_BYTES_MAX);
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    return digest;
}

}  // namespace

// Returns normally only when both signatures verify; each failure ends in fail.
void verify_minisign(const std::string& public_key_file, const std::string& signature_file,
                     std::span<const unsigned char> data) {
    // A result of 1 means libsodium was already initialised, so only a negative one is an error.
    if (sodium_init() < 0) fail("the cryptography library could not be started");
    PublicKey key = read_public_key(public_key_file);
    Signature sig = read_signature(signature_file);
    if (sig.key_id != key.key_id) fail("the signature was made with another key");
    if (!signature_verifies(sig.signature.data(), signed_message(sig, data), key))
        fail("the signature does not match the package");
    // The global signature covers the 64 raw signature bytes followed by the comment's text
    // without its "trusted comment: " label. This ties the comment to this signature, so it cannot
    // be swapped for another one.
    Bytes global(sig.signature.begin(), sig.signature.end());
    global.insert(global.end(), sig.trusted_comment.begin(), sig.trusted_comment.end());
    if (!signature_verifies(sig.global_signature.data(), global, key))
        fail("the signature's trusted comment does not verify");
}

}  // namespace fw
