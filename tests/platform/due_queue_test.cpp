/*
 * Checks a queue that gives items out by due time, and in order of pushing where times are equal.
 * An entry is pushed with a time, a number and an item, and is cancelled by that same time and
 * number. Taking moves out the entries that are due and pass the caller's test, and leaves the
 * others queued.
 */
#include "platform/due_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

using Queue = DueQueue<std::string>;

// Reduces the taken entries to their items. Without a test of its own, a call takes everything
// due.
std::vector<std::string> takeDue(Queue& q, Micros now, bool (*ready)(const std::string&) = [](const std::string&) { return true; }) {
    std::vector<Queue::Entry> out;
    q.takeDue(now, ready, out);
    std::vector<std::string> names;
    for (auto& e : out) names.push_back(e.item);
    return names;
}

TEST(DueQueueTest, TakesWhatIsDueInOrderOfDueTimeThenOfPushing) {
    Queue q;
    q.push(30, 1, "c1");
    q.push(10, 2, "a1");
    q.push(30, 3, "c2");
    q.push(20, 4, "b1");
    q.push(10, 5, "a2");
    EXPECT_EQ(q.size(), 5u);
    EXPECT_EQ(q.nextDue(), 10);
    EXPECT_EQ(takeDue(q, 9), std::vector<std::string>{});
    EXPECT_EQ(takeDue(q, 20), (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_EQ(q.nextDue(), 30);
    q.push(30, 6, "c3");
    q.push(25, 7, "b2");
    // The entry for 25 was pushed last but comes first, and c3 joins behind the two already
    // waiting at 30.
    EXPECT_EQ(takeDue(q, 1000), (std::vector<std::string>{"b2", "c1", "c2", "c3"}));
    EXPECT_EQ(q.size(), 0u);
    EXPECT_EQ(q.nextDue(), kNever);
}

TEST(DueQueueTest, ACancelledEntryIsNeverTakenAndOneCancelledAfterTakingIsReportedOnce) {
    Queue q;
    for (std::uint64_t seq = 1; seq <= 4; ++seq) q.push(10, seq, "e" + std::to_string(seq));
    q.push(20, 5, "later");
    q.cancel(10, 2);
    q.cancel(20, 5);
    EXPECT_EQ(q.size(), 3u);
    EXPECT_EQ(takeDue(q, 100), (std::vector<std::string>{"e1", "e3", "e4"}));

    q.push(15, 10, "gone");
    q.push(25, 11, "kept");
    q.cancel(15, 10);
    EXPECT_EQ(q.nextDue(), 25) << "a time whose entries were all cancelled holds nothing up";
    EXPECT_EQ(takeDue(q, 25), std::vector<std::string>{"kept"});

    q.push(30, 6, "taken");
    std::vector<Queue::Entry> out;
    q.takeDue(30, [](const std::string&) { return true; }, out);
    // The entry has already left the queue, so the cancellation is kept for takeCancelled() to
    // report, once. Number 1 was taken but never cancelled, so it gives false.
    q.cancel(30, 6);  // its owner died while the taken ones ran
    EXPECT_TRUE(q.takeCancelled(6));
    EXPECT_FALSE(q.takeCancelled(6));
    EXPECT_FALSE(q.takeCancelled(1));
}

TEST(DueQueueTest, EntriesThatAreNotReadyStayInTheirPlaceForLater) {
    Queue q;
    q.push(10, 1, "old");
    q.push(10, 2, "new");
    q.push(10, 3, "old2");
    auto onlyOld = [](const std::string& s) { return s.starts_with("old"); };
    EXPECT_EQ(takeDue(q, 10, onlyOld), (std::vector<std::string>{"old", "old2"}));
    EXPECT_EQ(q.size(), 1u);
    EXPECT_EQ(q.nextDue(), 10) << "still due, so the very next frame has work";
    q.push(10, 4, "new2");
    q.push(5, 5, "earlier");
    // The entry due at 5 leads, and "new", passed over before, still precedes the later "new2".
    EXPECT_EQ(takeDue(q, 10), (std::vector<std::string>{"earlier", "new", "new2"}));
}

}  // namespace
}  // namespace vantor
