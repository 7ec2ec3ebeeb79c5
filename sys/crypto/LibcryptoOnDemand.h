#pragma once
// libcrypto is not linked into the programs: the EVP_* functions they call are defined in
// LibcryptoOnDemand.cpp, and the first call on any thread loads "libcrypto.so.3", once. A start
// that opens no store and checks no signature never loads it (the loader's binding of its four
// thousand symbols and its mapped pages).
//
// Without the library every call fails as libcrypto reports a failure: null contexts, keys and
// algorithms, 0 from the functions that answer 1 on success.

namespace sys {

// Loads libcrypto now (once); whether it is there.
bool LoadLibcrypto();

}  // namespace sys
