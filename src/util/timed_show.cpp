/*
 * Builds components that reveal their object some time after a named operation is called. Each
 * table row becomes one operation, which hands its seconds to showAfter; that schedules a call by
 * name to ShowDummy, and ShowDummy activates the object. A new delay therefore needs only a new
 * row.
 */
#include "util/timed_show.h"

#include "platform/registry.h"
#include "util/timed_operation.h"

namespace vantor::util {

void ShowLater::showAfter(float seconds) { Invoke("ShowDummy", seconds); }

void ShowLater::ShowDummy() { object().SetActive(true); }

namespace {

// In the order the operations are declared. Some names do not say their delay exactly
// (Cre_obj_605S waits 6.5 s); the scenes rely on these values, not on the names.
constexpr TimedOperation kCreateObj[] = {
    {"Cre_obj_0_01", 0.01f},    {"Cre_obj_0_025", 0.025f}, {"Cre_obj_05", 0.5f},   {"Cre_obj_05S", 0.5f},
    {"Cre_obj_0_5", 0.5f},      {"Cre_obj", 3},            {"Cre_obj_3", 3},       {"Cre_obj_3_5", 3.5f},
    {"Cre_obj_4_5", 4.5f},      {"Cre_obj_5S", 5},         {"Cre_PoweredLever", 0.16f},
    {"Cre_obj7", 7},            {"Cre_obj_1S", 1},         {"Cre_obj_1_5S", 1.5f}, {"Cre_obj_1_8S", 1.8f},
    {"Cre_obj_2_5S", 2.5f},     {"Cre_obj_3S", 3},         {"Cre_obj_4S", 4},      {"Cre_obj_5_5S", 5.5f},
    {"Cre_obj_7S", 7},          {"Cre_obj_9S", 9},         {"Cre_obj_605S", 6.5f}, {"Cre_obj_15S", 15},
    {"Cre_obj_2S", 2},
};
// The next three tables share one operation name, so the component type, not the name, decides
// whether Cre_obj1S waits 0.1, 0.25 or 1 second.
constexpr TimedOperation kCreateObj_01S[] = {{"Cre_obj1S", 0.1f}};
constexpr TimedOperation kCreateObj_025S[] = {{"Cre_obj1S", 0.25f}};
constexpr TimedOperation kCreateObj_1S[] = {{"Cre_obj1S", 1}};

template <class C>
void bindShowLater(ClassBinder<C>& bind, TimedOperations operations) {
    for (const TimedOperation& op : operations)
        bind.opAt(op.name, [seconds = op.seconds](C& c) { c.showAfter(seconds); });
    // The name must match the string showAfter passes to Invoke. The cast is needed because
    // ShowDummy is inherited, so &C::ShowDummy has the type of a ShowLater member.
    bind.hiddenOp("ShowDummy", static_cast<void (C::*)()>(&C::ShowDummy));
}

}  // namespace

VANTOR_COMPONENT(CreateObj) {
    bind.field("myFloat", &CreateObj::myFloat);
    bindShowLater(bind, kCreateObj);
    bind.op("Cre_obj_S", &CreateObj::Cre_obj_S);
}
VANTOR_COMPONENT(CreateObj_01S) { bindShowLater(bind, kCreateObj_01S); }
VANTOR_COMPONENT(CreateObj_025S) { bindShowLater(bind, kCreateObj_025S); }
VANTOR_COMPONENT(CreateObj_1S) { bindShowLater(bind, kCreateObj_1S); }

}  // namespace vantor::util
