// Signature verification: both signature forms, and every way a signature can be wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "config/app_config.h"
#include "fw/failure.h"
#include "fw/minisign.h"
#include "signing.h"

namespace {

using tavrel_test::SigningKey;

std::span<const unsigned char> bytes(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

void expect_refused(const std::string& key, const std::string& signature, const std::string& data,
                    const std::string& reason) {
    try {
        fw::verify_minisign(key, signature, bytes(data));
        ADD_FAILURE() << "accepted";
    } catch (const fw::Failure& failure) {
        EXPECT_EQ(failure.what(), reason);
    }
}

TEST(Minisign, AcceptsPlainAndPrehashedSignatures) {
    SigningKey key;
    for (bool prehashed : {false, true})
        EXPECT_NO_THROW(
            fw::verify_minisign(key.public_key_file(), key.sign("package", prehashed), bytes("package")));
}

TEST(Minisign, PublicKeyFileHasTheSettingsLength) {
    EXPECT_EQ(SigningKey().public_key_file().size(), 152u);
}

TEST(Minisign, RefusesTamperedDataOtherKeysAndForgedComments) {
    SigningKey key;
    SigningKey other;
    std::string pub = key.public_key_file();
    for (bool prehashed : {false, true}) {
        expect_refused(pub, key.sign("package", prehashed), "packagE",
                       "the signature does not match the package");
        expect_refused(pub, other.sign("package", prehashed), "package",
                       "the signature was made with another key");
    }
    expect_refused(pub, "not base64 !", "package", "the signature is not valid Base64");
    expect_refused(pub, tavrel_test::base64("hello\n"), "package",
                   "the signature is not a minisign signature");
    expect_refused(tavrel_test::base64("x"), key.sign("package"), "package",
                   "the public key is not a minisign public key");
}

TEST(Minisign, RefusesAnAlteredTrustedComment) {
    SigningKey key;
    std::string sig = key.sign("package", true, "timestamp:1700000000");
    // Decode, change the comment, encode again.
    std::string text(sig.size(), '\0');
    std::size_t length = 0;
    sodium_base642bin(reinterpret_cast<unsigned char*>(text.data()), text.size(), sig.data(), sig.size(),
                      nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL);
    text.resize(length);
    text.replace(text.find("1700000000"), 10, "1800000000");
    expect_refused(key.public_key_file(), tavrel_test::base64(text), "package",
                   "the signature's trusted comment does not verify");
}

}  // namespace

namespace {

/// Runs Debian's minisign in `folder`; true when it succeeded.
bool minisign(const std::filesystem::path& folder, const std::string& arguments) {
    std::string command = "cd '" + folder.string() + "' && minisign " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::string file_base64(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return tavrel_test::base64(std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST(Minisign, VerifiesWhatTheMinisignToolSigned) {
    auto folder = std::filesystem::temp_directory_path() / ("minisign-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "package") << "the package";
    ASSERT_TRUE(minisign(folder, "-G -W -p key.pub -s key.sec"));
    ASSERT_TRUE(minisign(folder, "-S -s key.sec -m package -x hashed.minisig"));
    ASSERT_TRUE(minisign(folder, "-S -l -s key.sec -m package -x legacy.minisig"));
    for (const char* signature : {"hashed.minisig", "legacy.minisig"}) {
        EXPECT_NO_THROW(fw::verify_minisign(file_base64(folder / "key.pub"),
                                            file_base64(folder / signature), bytes("the package")))
            << signature;
        expect_refused(file_base64(folder / "key.pub"), file_base64(folder / signature), "the packag",
                       "the signature does not match the package");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST(Minisign, CompiledInKeyIsAWellFormedPublicKey) {
    // A signature from any other key is refused for its key id, not for a malformed key.
    expect_refused(tavrel_desktop::app_config().update_pubkey, SigningKey().sign("package"), "package",
                   "the signature was made with another key");
    EXPECT_EQ(tavrel_desktop::app_config().update_pubkey.size(), 152u);
}

}  // namespace
