// The static result lists: receivers by owner, and changes to the list during a delivery.
#include <gtest/gtest.h>

#include <vector>

#include "services/callback_list.h"

TEST(services_Callback_List, EveryReceiverGetsEveryResultAndAnOwnerHasOne) {
    Callback_List<int> list;
    std::vector<int> a, b;
    int owner_a = 0, owner_b = 0;
    list.Add(&owner_a, [&](int r) { a.push_back(r); });
    list.Add(&owner_b, [&](int r) { b.push_back(r); });
    list.Add(&owner_a, [&](int r) { a.push_back(10 * r); });  // replaces a's first receiver
    list.Invoke(1);
    EXPECT_EQ(a, std::vector<int>{10});
    EXPECT_EQ(b, std::vector<int>{1});
    list.Remove(&owner_a);
    list.Remove(&owner_b);
    EXPECT_TRUE(list.Empty());
}

TEST(services_Callback_List, ReceiversMayChangeTheListWhileAResultIsDelivered) {
    Callback_List<int> list;
    std::vector<const char*> calls;
    int first = 0, second = 0, late = 0;
    list.Add(&first, [&](int) {
        calls.push_back("first");
        list.Remove(&first);   // itself, inside its handler
        list.Remove(&second);  // one not yet called
        list.Add(&late, [&](int) { calls.push_back("late"); });
    });
    list.Add(&second, [&](int) { calls.push_back("second"); });
    list.Invoke(1);
    EXPECT_EQ(calls, std::vector<const char*>{"first"}) << "removed ones are skipped, added ones wait";
    list.Invoke(1);
    EXPECT_EQ(calls, (std::vector<const char*>{"first", "late"}));
    EXPECT_TRUE(list.Has(&late));
    EXPECT_FALSE(list.Has(&first));
}
