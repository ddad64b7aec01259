#pragma once
// Whether this program is built with AddressSanitizer: one compiler names it by a macro, the
// other only through __has_feature. Tests that measure memory read JX_ADDRESS_SANITIZER (0 or 1).

#if defined(__SANITIZE_ADDRESS__)
#define JX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JX_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef JX_ADDRESS_SANITIZER
#define JX_ADDRESS_SANITIZER 0
#endif
