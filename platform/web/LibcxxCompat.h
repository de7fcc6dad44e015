#pragma once

// What Emscripten's libc++ 13 lacks and our C++20 uses: the std::ranges algorithms we call,
// and float to_chars / from_chars; and std::function without what the page never asks of it.
// The web build force-includes this header (cmake/Web.cmake); the native build never sees it.
// Newer libc++ has all of this, so the shims switch themselves off there.

#include <version>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

// std::function as newer libc++ builds it (the "optimized" one): a table of plain functions per
// lambda instead of a class with a vtable, and none at all for the small lambdas copied as
// bytes. And without target() and target_type(), which keep the type of every lambda it is
// given (a type name each in the page's code) for calls the game never makes. Only its header
// is read so; <memory> comes first, as shared_ptr's layout must match the prebuilt libc++'s.
#include <memory>
#define _LIBCPP_ABI_OPTIMIZED_FUNCTION
#define _LIBCPP_NO_RTTI
#include <__functional/function.h>
#undef _LIBCPP_NO_RTTI

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ranges>
#include <string>
#include <system_error>

namespace std::ranges {

template <class Range, class Predicate> bool any_of(Range&& range, Predicate predicate) {
    return std::any_of(ranges::begin(range), ranges::end(range), predicate);
}

template <class Range, class Predicate> bool none_of(Range&& range, Predicate predicate) {
    return std::none_of(ranges::begin(range), ranges::end(range), predicate);
}

template <class Range, class Predicate> auto count_if(Range&& range, Predicate predicate) {
    return std::count_if(ranges::begin(range), ranges::end(range), predicate);
}

template <class Range, class Predicate> auto find_if(Range&& range, Predicate predicate) {
    return std::find_if(ranges::begin(range), ranges::end(range), predicate);
}

template <class Range, class Value> auto find(Range&& range, const Value& value) {
    return std::find(ranges::begin(range), ranges::end(range), value);
}

} // namespace std::ranges

namespace std {

// The shortest decimal text that reads back as the same float.
inline to_chars_result to_chars(char* first, char* last, float value) {
    char text[32];
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value || std::isnan(value)) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    return {std::copy(text, text + length, first), errc()};
}

// Decimal only, like the real one: no leading blanks, no '+', and "0x1" reads as 0.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    std::string text(first, last);
    text = text.substr(0, text.find_first_of("xX"));
    const std::size_t sign = text.empty() || text[0] != '-' ? 0 : 1;
    if (text.size() <= sign || std::isspace(static_cast<unsigned char>(text[sign])) || text[sign] == '+')
        return {first, errc::invalid_argument};
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && std::isinf(parsed)) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}

} // namespace std

#endif
