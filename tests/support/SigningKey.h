#pragma once
// The private half of the built-in service signing key (qvbase::kDefaultSigningKey), for tests
// that sign programs the way the maker would. The same value is in
// tests/service_standin/test-signing-key.txt.

namespace testsupport {

inline constexpr char kTestPrivateKey[] = "ea3dfc73dda90acddc6f0668f476363363c72fc6b1d40c9c3763c23bbacb1371";

}  // namespace testsupport
