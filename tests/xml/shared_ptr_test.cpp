// Shared ownership: counts, release of the last copy, derived to base.

#include "console/shared_ptr.h"

#include <gtest/gtest.h>

namespace {

// The counter belongs to the test, not to the object, so it can still be read after the deletion.
// It must outlive every object that points to it.
struct Base {
  explicit Base(int* deaths) : m_Deaths(deaths) {}
  virtual ~Base() { ++*m_Deaths; }
  int* m_Deaths;
};

struct Derived : Base {
  Derived(int* deaths, int* derivedDeaths) : Base(deaths), m_DerivedDeaths(derivedDeaths) {}
  ~Derived() override { ++*m_DerivedDeaths; }
  int* m_DerivedDeaths;
};

TEST(SharedPtr, LastReleaseDeletesTheObjectOnce) {
  int deaths = 0;
  {
    SharedPtr<Base> a(new Base(&deaths));
    EXPECT_EQ(a.UseCount(), 1);
    {
      SharedPtr<Base> b(a);
      SharedPtr<Base> c(nullptr);
      // c held null until here, so the assignment makes it the third owner after a and b.
      c = b;
      EXPECT_EQ(a.UseCount(), 3);
      EXPECT_EQ(c.Get(), a.Get());
    }
    EXPECT_EQ(a.UseCount(), 1);
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 1);
}

// An assignment that added an owner without releasing the old one would end at 4 instead of 2.
TEST(SharedPtr, AssigningTheSameObjectLeavesTheCount) {
  int deaths = 0;
  SharedPtr<Base> a(new Base(&deaths));
  SharedPtr<Base> b(a);
  b = a;
  a = a;
  EXPECT_EQ(a.UseCount(), 2);
  EXPECT_EQ(deaths, 0);
}

TEST(SharedPtr, AssignmentReleasesTheOldObject) {
  int deaths = 0;
  SharedPtr<Base> a(new Base(&deaths));
  SharedPtr<Base> b(new Base(&deaths));
  // a was the only owner of the first object, which therefore goes at once. Both objects share one
  // counter, so 1 also shows that the second is still alive.
  a = b;
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(b.UseCount(), 2);
}

TEST(SharedPtr, DerivedHandedOutAsBaseIsDeletedThroughItsOwnDestructor) {
  int deaths = 0;
  int derivedDeaths = 0;
  {
    SharedPtr<Derived> derived(new Derived(&deaths, &derivedDeaths));
    // Locals go in reverse order, so base releases first and derived last; each destructor must
    // have run exactly once.
    SharedPtr<Base> base(derived);
    EXPECT_EQ(base.UseCount(), 2);
  }
  EXPECT_EQ(derivedDeaths, 1);
  EXPECT_EQ(deaths, 1);
}

// A null pointer has a count as well: copying one gives 2.
TEST(SharedPtr, NullPointersShareACountAndReleaseIt) {
  SharedPtr<Base> a;
  SharedPtr<Base> b(a);
  EXPECT_TRUE(b.IsNull());
  EXPECT_EQ(a.UseCount(), 2);
  // Leak checks of the sanitizer build catch a count left behind here.
}

}  // namespace
