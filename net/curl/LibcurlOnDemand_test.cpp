/*
 * Runs transfers of a local file through the curl functions that load the library on demand, so
 * neither a server nor a network is needed. The first test sets options, performs the transfer and
 * reads information back from the same handle; an argument passed on with the wrong type or width
 * would show up as a wrong body, URL or size. The second looks inside the process for the OpenSSL
 * library that came along with libcurl.
 */
#include "net/curl/LibcurlOnDemand.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <openssl/err.h>

#include <fstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

// Returns the full byte count, because libcurl takes any other number as a write error and ends
// the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Each kind of option argument (text, function, pointer, long, 64-bit size) and of information
// pointer reaches the loaded library as libcurl reads it: a transfer of a local file shows it.
TEST(LibcurlOnDemand, OptionsAndInformationOfEveryKindReachTheLibrary) {
    ASSERT_TRUE(net::LoadLibcurl());
    testsupport::TempDir dir{"net-curl"};
    std::string path = (dir.path / "page.txt").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before libcurl reads it.
    std::ofstream(path) << "0123456789";
    const std::string url = "file://" + path;

    struct Case {
        const char* what;
        // curl_easy_setopt takes variable arguments and converts nothing, so the field has the
        // exact type that the option reads: long here, curl_off_t for the resume offset.
        long noBody;
        curl_off_t resumeFrom;
        std::string body;
    } cases[] = {
        {"whole file", 0, 0, "0123456789"},
        {"long: no body", 1, 0, ""},
        {"64-bit: resumed at 4", 0, 4, "456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CURL* easy = curl_easy_init();
        ASSERT_NE(easy, nullptr);
        std::string body;
        EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_URL, url.c_str()), CURLE_OK);
        EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect), CURLE_OK);
        EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body), CURLE_OK);
        EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_NOBODY, c.noBody), CURLE_OK);
        EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_RESUME_FROM_LARGE, c.resumeFrom), CURLE_OK);
        EXPECT_EQ(curl_easy_perform(easy), CURLE_OK);
        EXPECT_EQ(body, c.body);
        char* effective = nullptr;
        EXPECT_EQ(curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective), CURLE_OK);
        EXPECT_EQ(std::string(effective ? effective : ""), url);
        curl_off_t downloaded = -1;
        EXPECT_EQ(curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &downloaded), CURLE_OK);
        // Resuming at 4 skips four of the ten bytes, so 6 are counted; without a body the count is
        // 0.
        EXPECT_EQ(downloaded, curl_off_t(c.body.size()));
        curl_easy_cleanup(easy);
    }
    EXPECT_STREQ(curl_easy_strerror(CURLE_OK), "No error");
}

// OpenSSL, which libcurl's requests go through, loads without its error texts: no message shows them.
TEST(LibcurlOnDemand, OpenSslComesWithoutItsErrorTexts) {
    ASSERT_TRUE(net::LoadLibcurl());
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this call can't
    // load OpenSSL by itself. The handle still counts as a reference, which dlclose gives back.
    void* crypto = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_NOLOAD);
    if (!crypto) GTEST_SKIP() << "libcurl is built on another TLS library here";
    auto libraryText = reinterpret_cast<decltype(&ERR_lib_error_string)>(dlsym(crypto, "ERR_lib_error_string"));
    ASSERT_NE(libraryText, nullptr);
    // The packed code carries just a library number. Null means that no text is registered for
    // that library.
    EXPECT_EQ(libraryText(ERR_PACK(ERR_LIB_SSL, 0, 0)), nullptr);
    EXPECT_EQ(libraryText(ERR_PACK(ERR_LIB_EVP, 0, 0)), nullptr);
    dlclose(crypto);
}

}  // namespace
