#pragma once
// A value, or the reason there is none. Readers return one and their callers
// decide what the operator sees; a reader never ends the program itself.

#include <type_traits>
#include <utility>
#include <variant>

namespace kiertola::platform {

template <typename T, typename Error>
class [[nodiscard]] ErrorOr {
    static_assert(!std::is_same_v<T, Error>, "a value and a reason of one type cannot be told apart");

public:
    ErrorOr(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    ErrorOr(Error error) : held_(std::in_place_index<1>, std::move(error)) {}

    // No conversion to bool: for an ErrorOr<bool> it would read as the value.
    bool isError() const { return held_.index() == 1; }

    // Throws std::bad_variant_access when there is no value.
    T& value() & { return std::get<0>(held_); }
    const T& value() const& { return std::get<0>(held_); }
    T&& value() && { return std::get<0>(std::move(held_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<1>(held_); }

private:
    std::variant<T, Error> held_;
};

}  // namespace kiertola::platform
