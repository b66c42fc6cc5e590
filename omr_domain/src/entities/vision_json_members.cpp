/*
 * Reads typed values from the engine's JSON and reports a mismatch as a VisionJsonTypeError naming
 * the member. memberOrNull treats an absent key and a null alike; the optional readers turn both
 * into 0, an empty text or an empty list, while requiredInt fails. Integers pass through
 * truncatedInt, which keeps them within int.
 */
#include "entities/vision_json_members.h"

#include "failures/vision_json_type_error.h"

#include <cmath>
#include <limits>

namespace kavrix::vision_json {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void fail(std::string_view key, std::string_view expected) {
    throw VisionJsonTypeError("vision member '" + std::string(key) + "' is not " + std::string(expected));
}

const Json* memberOrNull(const Json& object, std::string_view key) {
    // On a value that is no object, find gives end(), so every member would seem absent;
    // requireObject must run first to expose that.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// The pointer refers into object and is valid only while object lives unchanged.
const Json::array_t* arrayOrNull(const Json& object, std::string_view key) {
    const Json* member = memberOrNull(object, key);
    if (!member) return nullptr;
    if (!member->is_array()) fail(key, "an array");
    return &member->get_ref<const Json::array_t&>();
}

}  // namespace

int truncatedInt(const Json& value, std::string_view key) {
    if (value.is_number_integer()) {
        // is_number_integer is also true for unsigned values, so they are split off first. Read as
        // int64_t, 18446744073709551615 would become -1 and pass the range check.
        if (value.is_number_unsigned()) {
            const auto n = value.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) fail(key, "an integer in range");
            return static_cast<int>(n);
        }
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            fail(key, "an integer in range");
        return static_cast<int>(n);
    }
    if (!value.is_number_float()) fail(key, "a number");
    // Truncating before the check lets 2147483647.9 pass as 2147483647, and -2.7 gives -2. NaN and
    // infinity must be refused, since casting them to int is undefined.
    const double truncated = std::trunc(value.get<double>());
    if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min() ||
        truncated > std::numeric_limits<int>::max())
        fail(key, "an integer in range");
    return static_cast<int>(truncated);
}

void requireObject(const Json& object, std::string_view what) {
    if (!object.is_object()) fail(what, "an object");
}

int requiredInt(const Json& object, std::string_view key) {
    const Json* member = memberOrNull(object, key);
    // fail never returns, so member is not null below.
    if (!member) fail(key, "present");
    return truncatedInt(*member, key);
}

int optionalInt(const Json& object, std::string_view key) {
    const Json* member = memberOrNull(object, key);
    return member ? truncatedInt(*member, key) : 0;
}

std::string optionalText(const Json& object, std::string_view key) {
    const Json* member = memberOrNull(object, key);
    if (!member) return {};
    if (!member->is_string()) fail(key, "a text");
    return member->get<std::string>();
}

std::vector<int> optionalIntList(const Json& object, std::string_view key) {
    std::vector<int> values;
    if (const auto* array = arrayOrNull(object, key)) {
        values.reserve(array->size());
        for (const Json& element : *array) values.push_back(truncatedInt(element, key));
    }
    return values;
}

std::vector<double> optionalRealList(const Json& object, std::string_view key) {
    std::vector<double> values;
    if (const auto* array = arrayOrNull(object, key)) {
        values.reserve(array->size());
        for (const Json& element : *array) {
            // Integers are accepted too and become doubles.
            if (!element.is_number()) fail(key, "a list of numbers");
            values.push_back(element.get<double>());
        }
    }
    return values;
}

const Json::array_t& optionalArray(const Json& value, std::string_view what) {
    // Static, so the returned reference outlives the call. For an array the reference points into
    // value, which the caller must keep alive.
    static const Json::array_t kNoElements;
    if (value.is_null()) return kNoElements;
    if (!value.is_array()) fail(what, "an array");
    return value.get_ref<const Json::array_t&>();
}

}  // namespace kavrix::vision_json
