#include "kit/core/Value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kit;

namespace {
// Stands in for a kind defined in a higher kit folder (an image, a look).
struct Sprite {
    int w = 0;
    String name;
    bool operator==(const Sprite&) const = default;
    bool IsNullInstance() const { return w == 0; }
};
String AsString(const Sprite& s) { return s.name; }

struct Opaque {
    int x = 1;
};
}  // namespace

TEST(Value, BuiltInKindsRoundTrip) {
    EXPECT_EQ(Value(42).To<int>(), 42);
    EXPECT_EQ(Value(int64(1) << 40).To<int64>(), int64(1) << 40);
    EXPECT_EQ(Value(2.5).To<double>(), 2.5);
    EXPECT_TRUE(Value(true).To<bool>());
    EXPECT_EQ(Value("abc").To<String>(), "abc");
    EXPECT_EQ(Value(Color(1, 2, 3)).To<Color>(), Color(1, 2, 3));
    EXPECT_EQ(Value(Date(2024, 5, 6)).To<Date>(), Date(2024, 5, 6));
    EXPECT_EQ(Value(Time(2024, 5, 6, 7, 8, 9)).To<Time>(), Time(2024, 5, 6, 7, 8, 9));
    int i = Value(7);
    String s = Value("x");
    Color c = Value(Color(9, 9, 9));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(s, "x");
    EXPECT_EQ(c, Color(9, 9, 9));

    EXPECT_TRUE(IsString(Value("x")));
    EXPECT_TRUE(IsNumber(Value(1.0)));
    EXPECT_FALSE(IsNumber(Value("1")));
    EXPECT_EQ(Value(3).GetType(), INT_V);
    EXPECT_EQ(Value().GetType(), VOID_V);
    // Another kind converts to the target's Null.
    EXPECT_TRUE(IsNull(Value("x").To<int>()));
    EXPECT_TRUE(IsNull(Value(5).To<Color>()));
    EXPECT_EQ(Value(Time(2024, 5, 6, 7, 8, 9)).To<Date>(), Date(2024, 5, 6));
}

TEST(Value, NullsOfEveryKind) {
    const Value nulls[] = {Value(), Value(Null), Value(int(Null)), Value(int64(Null)), Value(double(Null)),
                           Value(String()), Value(Color()), Value(Date()), Value(Time())};
    for (const Value& v : nulls) {
        EXPECT_TRUE(IsNull(v)) << v.GetType();
        EXPECT_EQ(v, Value());
        EXPECT_EQ(v.ToString(), "");
    }
    EXPECT_FALSE(IsNull(Value(0)));
    EXPECT_FALSE(IsNull(Value(false)));
}

TEST(Value, EqualityOrderAndText) {
    EXPECT_EQ(Value(1), Value(int64(1)));
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(size_t(5)), 5);
    EXPECT_NE(Value(1), Value(1.5));
    EXPECT_TRUE(Value(1) == 1);
    EXPECT_FALSE(Value(1) == Value("1"));
    EXPECT_NE(Value("a"), Value("b"));
    EXPECT_EQ(Value(Date(2020, 1, 1)), Value(Time(2020, 1, 1)));
    EXPECT_NE(Value(Date(2020, 1, 1)), Value(Time(2020, 1, 1, 0, 0, 1)));

    std::vector<Value> v = {Value("b"), Value(2.5), Value(), Value(Date(2020, 1, 1)), Value(1), Value("a")};
    std::sort(v.begin(), v.end());
    EXPECT_TRUE(IsNull(v[0]));
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[2], 2.5);
    EXPECT_EQ(v[3], "a");
    EXPECT_EQ(v[4], "b");

    EXPECT_EQ(Value(12).ToString(), "12");
    EXPECT_EQ(Value(true).ToString(), "true");
    EXPECT_EQ(Value(0.5).ToString(), "0.5");
    EXPECT_EQ(Value(Color(255, 0, 16)).ToString(), "#FF0010");
    EXPECT_EQ(Value(Date(2024, 1, 2)).ToString(), "2024-01-02");
}

TEST(Value, RichKindsFromHigherFolders) {
    Value v = Value::Make(Sprite{16, "arrow"});
    EXPECT_TRUE(v.Is<Sprite>());
    EXPECT_TRUE(IsType<Sprite>(v));
    EXPECT_FALSE(v.Is<Opaque>());
    EXPECT_FALSE(v.Is<int>());
    EXPECT_GE(v.GetType(), RICH_V);
    EXPECT_EQ(v.To<Sprite>().w, 16);
    EXPECT_EQ(v.ToString(), "arrow");
    EXPECT_EQ(Value(7).To<Sprite>().w, 0);  // another kind: T()

    Value copy = v;
    EXPECT_EQ(copy, v);
    EXPECT_EQ(Value::Make(Sprite{16, "arrow"}), v);
    EXPECT_NE(Value::Make(Sprite{8, "arrow"}), v);
    EXPECT_TRUE(IsNull(Value::Make(Sprite{})));

    Value o = Value::Make(Opaque{});  // no == : only copies are equal
    Value o2 = o;
    EXPECT_EQ(o, o2);
    EXPECT_NE(o, Value::Make(Opaque{}));
    EXPECT_FALSE(IsNull(o));
    EXPECT_NE(o, v);
}
