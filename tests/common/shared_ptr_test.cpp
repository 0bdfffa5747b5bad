// Shared ownership: counts, release of the last copy, derived to base.

#include "common/shared_ptr.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(a.use_count(), 1);
    {
      SharedPtr<Base> b(a);
      SharedPtr<Base> c(nullptr);
      c = b;
      EXPECT_EQ(a.use_count(), 3);
      EXPECT_EQ(c.get(), a.get());
    }
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 1);
}

TEST(SharedPtr, AssigningTheSameObjectLeavesTheCount) {
  int deaths = 0;
  SharedPtr<Base> a(new Base(&deaths));
  SharedPtr<Base> b(a);
  b = a;
  a = a;
  EXPECT_EQ(a.use_count(), 2);
  EXPECT_EQ(deaths, 0);
}

TEST(SharedPtr, AssignmentReleasesTheOldObject) {
  int deaths = 0;
  SharedPtr<Base> a(new Base(&deaths));
  SharedPtr<Base> b(new Base(&deaths));
  a = b;
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(b.use_count(), 2);
}

TEST(SharedPtr, DerivedHandedOutAsBaseIsDeletedThroughItsOwnDestructor) {
  int deaths = 0;
  int derivedDeaths = 0;
  {
    SharedPtr<Derived> derived(new Derived(&deaths, &derivedDeaths));
    SharedPtr<Base> base(derived);
    EXPECT_EQ(base.use_count(), 2);
  }
  EXPECT_EQ(derivedDeaths, 1);
  EXPECT_EQ(deaths, 1);
}

TEST(SharedPtr, NullPointersShareACountAndReleaseIt) {
  Base* none = nullptr;
  SharedPtr<Base> a(none);
  SharedPtr<Base> b(a);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(a.use_count(), 2);
  // Leak checks of the sanitizer build catch a count left behind here.
}

}  // namespace
