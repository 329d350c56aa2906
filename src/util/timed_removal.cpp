#include "util/timed_removal.h"

#include "platform/registry.h"
#include "util/timed_operation.h"

namespace vantor::util {

void HideLater::ActivateMe() { object().SetActive(true); }

// The routine runs on while the object is hidden, and a call on a hidden object still starts
// one: either matters only when something shows the object again before the removal is due.
Routine HideLater::RemoveAfterSeconds(float seconds) {
    co_await wait(seconds);
    object().SetActive(false);
}

namespace {

// In the order the operations are declared. Des_obj_1_08S waits 1.5 s, as the scenes expect.
constexpr TimedOperation kDestroyObj[] = {
    {"Des_obj_0_01", 0.01f},   {"Des_obj_1", 1},        {"Des_obj_05S", 0.5f},   {"Des_obj_0_5", 0.5f},
    {"Des_obj_5_S", 5},        {"Des_obj", 3},          {"Des_obj_3", 3},        {"Des_4_obj", 4},
    {"Des_4_2_Second", 4.2f},  {"Des_4_5obj", 4.5f},    {"Des_5_Second", 5},     {"Des_PoweredLever", 0.16f},
    {"Des_obj7", 7},           {"Des_obj_11_S", 11},    {"Des_obj_01S", 0.1f},   {"Des_obj_1_5S", 1.5f},
    {"Des_obj_1_08S", 1.5f},   {"Des_obj_075S", 0.75f}, {"Des_obj_1S", 1},       {"Des_obj_2_5S", 2.5f},
    {"Des_obj_3S", 3},         {"Des_obj_4_S", 4},      {"Des_obj_9_S", 9},      {"Des_obj_10_S", 10},
    {"Des_obj_8_S", 8},        {"Des_obj_18_S", 18},
};
constexpr TimedOperation kDestroyObj_025S[] = {{"Des_obj1S", 0.25f}};
constexpr TimedOperation kDestroyObj_1S[] = {{"Des_obj1S", 1}};

template <class C>
void bindHideLater(ClassBinder<C>& bind, TimedOperations operations) {
    bind.op("ActivateMe", static_cast<void (C::*)()>(&C::ActivateMe));
    for (const TimedOperation& op : operations)
        bind.opAt(op.name, [seconds = op.seconds](C& c) { c.hideAfter(seconds); });
}

}  // namespace

VANTOR_COMPONENT(DestroyObj) { bindHideLater(bind, kDestroyObj); }
VANTOR_COMPONENT(DestroyObj_025S) { bindHideLater(bind, kDestroyObj_025S); }
VANTOR_COMPONENT(DestroyObj_1S) { bindHideLater(bind, kDestroyObj_1S); }

}  // namespace vantor::util
