/*
 * Checks that an event finds its handlers by object and handler together, and that removal works
 * before, between and during invocations.
 */
#include <gtest/gtest.h>

#include "engine/Event.h"

namespace {
struct Listener {
  int hits = 0, other = 0;
  // Adds 1 for true and 10 for false, so the total shows which calls arrived: 11 is one of each.
  void OnHit(bool b) { hits += b ? 1 : 10; }
  void OnOther(bool) { ++other; }
};
}  // namespace

TEST(EventTest, RemoveTakesOutExactlyTheObjectAndHandlerThatWereAdded) {
  engine::Event<bool> ev;
  Listener a, b;
  ev.Add(&a, &Listener::OnHit);
  ev.Add(&a, &Listener::OnOther);
  ev.Add(&b, &Listener::OnHit);
  ev.Invoke(true);
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(a.other, 1);
  EXPECT_EQ(b.hits, 1);
  ev.Remove(&a, &Listener::OnHit);
  ev.Invoke(false);
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(a.other, 2);
  EXPECT_EQ(b.hits, 11);
  ev.Remove(&a, &Listener::OnHit);  // removing what is not there does nothing
  EXPECT_EQ(ev.count(), 2);
}

TEST(EventTest, AHandlerMayUnsubscribeOthersWhileTheEventRuns) {
  engine::Event<> ev;
  int first = 0, second = 0;
  int tagA = 0, tagB = 0;
  // Here the two addresses are only the key for Remove; the lambda does the work. This handler was
  // added first and runs first, so the second is removed while its turn is still to come and must
  // be skipped.
  ev.Add(&first, &tagA, [&] {
    ++first;
    ev.Remove(&second, &tagB);
  });
  ev.Add(&second, &tagB, [&] { ++second; });
  ev.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}
