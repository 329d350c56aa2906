/*
 * Plays the title call of each read-chain row whose card is active, finding both through the row's
 * indices.
 */
#include "belt/vantor_title.h"

#include <string>

#include "platform/registry.h"

namespace vantor {

void VantorTitle::DriverCallTitle() {
    // Rows are not merged: two active cards with the same title index both call Play on the same
    // source.
    for (const auto& row : catalogue::kBeltReadChain)
        if (cards[row.card]->activeInHierarchy()) titleCalls[row.title]->Play();
}

VANTOR_COMPONENT(VantorTitle) {
    using namespace catalogue;
    for (std::size_t i = 0; i < kBeltTitleCallCount; ++i)
        bind.fieldAt(std::string(kBeltTitleCalls[i].name), [i](VantorTitle& c) -> auto& { return c.titleCalls[i]; });
    for (std::size_t i = 0; i < kBeltCardCount; ++i)
        bind.fieldAt(beltCardObjectName(kBeltRoster[i]), [i](VantorTitle& c) -> auto& { return c.cards[i]; });
    bind.op("DriverCallTitle", &VantorTitle::DriverCallTitle);
}

}  // namespace vantor
