#pragma once
// A number field: its data is an int within [min, max], or Null when the field is empty, holds
// no number or a number out of range. Typed characters other than digits, '+' and '-' are
// refused.
#include <climits>
#include <cstdlib>
#include <type_traits>
#include "kit/ctrls/EditField.h"

namespace kit {

template <class T = int>
class EditMinMax : public EditField {
    static_assert(std::is_same_v<T, int>, "only int fields are used");

public:
    EditMinMax() = default;
    EditMinMax(int min, int max) : minval(min), maxval(max) {}

    EditMinMax& MinMax(int min, int max) {
        minval = min;
        maxval = max;
        Refresh();
        return *this;
    }
    int GetMin() const { return minval; }
    int GetMax() const { return maxval; }

    bool Key(dword key, int count) override {
        bool character = !(key & K_DELTA) && key >= 32 && key < 0x10000 && !(key & (K_CTRL | K_ALT));
        if (character && !(key >= '0' && key <= '9') && key != '+' && key != '-') return true;
        return EditField::Key(key, count);
    }

    Value GetData() const override {
        String text = GetText().ToString();
        const char* s = text.c_str();
        while (*s == ' ') ++s;
        if (!*s) return Value();
        char* end = nullptr;
        long long n = std::strtoll(s, &end, 10);
        while (end && *end == ' ') ++end;
        if (end == s || *end || n < minval || n > maxval) return Value();
        return Value(int(n));
    }
    void SetData(const Value& v) override {
        SetText(v.IsNullInstance() ? String() : String(std::to_string(v.ToInt())));
    }

protected:
    bool IsInvalid() const override { return !GetText().IsEmpty() && GetData().IsNullInstance(); }

private:
    int minval = INT_MIN + 1;
    int maxval = INT_MAX;
};

}  // namespace kit
