/*
 * Steps through lists of scene objects in two ways, each driven by a pair of optional buttons and
 * a stored index. Stages wrap around at both ends, and a step hides only the stage being left
 * before showing the new one. Pages stop at the first and last, and a change sets the active flag
 * of the whole list. Both show their starting entry in Start.
 */
#include "util/pages_and_stages.h"

#include <string>

#include "platform/log.h"
#include "platform/registry.h"
#include "platform/world.h"
#include "util/object_lists.h"

namespace vantor::util {

// --- stages

const MapManager::ObjectPair* MapManager::currentStage() const {
    if (currentIndex < 0 || currentIndex >= stageCount()) return nullptr;
    return &objectPairs[static_cast<std::size_t>(currentIndex)];
}

void MapManager::Start() {
    UpdateStage();
    if (BackButton.exists()) BackButton->onClick().addListener(*this, [this] { PreviousStage(); });
    if (NextButton.exists()) NextButton->onClick().addListener(*this, [this] { NextStage(); });
}

// Only shows, never hides: objects of other stages that the scene left active stay so until their
// stage is left through moveTo.
void MapManager::UpdateStage() {
    const ObjectPair* stage = currentStage();
    if (!stage) return;
    setActiveAll(stage->Stage, true);
    if (displayImage.exists()) displayImage->setSprite(stage->elementSprite);
}

// Wraps into the stages from any index, so a scene's out-of-range start still steps somewhere
// valid and no stage count of zero is ever divided by.
void MapManager::moveTo(long long index) {
    const long long n = stageCount();
    if (n == 0) return;
    // Hiding comes before showing, so an object listed in both stages ends up shown. An
    // out-of-range currentIndex has no stage to hide.
    if (const ObjectPair* stage = currentStage()) setActiveAll(stage->Stage, false);
    // The remainder keeps the sign of index, hence the added n: with three stages, -1 gives (-1 +
    // 3) % 3 = 2, and 3 gives 0.
    currentIndex = static_cast<int>(((index % n) + n) % n);
    UpdateStage();
}

// Widened before adding, so a currentIndex at the limit of int cannot overflow.
void MapManager::NextStage() { moveTo(static_cast<long long>(currentIndex) + 1); }

void MapManager::PreviousStage() { moveTo(static_cast<long long>(currentIndex) - 1); }

// Unlike the steps, a direct jump does not wrap: an index outside the stages is ignored.
void MapManager::GoToStage(int index) {
    if (index < 0 || index >= stageCount()) return;
    moveTo(index);
}

VANTOR_RECORD(MapManager::ObjectPair, ObjectPair) {
    bind.field("Stage", &MapManager::ObjectPair::Stage).field("elementSprite", &MapManager::ObjectPair::elementSprite);
}

VANTOR_COMPONENT(MapManager) {
    bind.field("objectPairs", &MapManager::objectPairs)
        .field("displayImage", &MapManager::displayImage, true)
        .field("currentIndex", &MapManager::currentIndex)
        .field("BackButton", &MapManager::BackButton)
        .field("NextButton", &MapManager::NextButton);
    bind.op("NextStage", &MapManager::NextStage)
        .op("PreviousStage", &MapManager::PreviousStage)
        .op("UpdateStage", &MapManager::UpdateStage)
        .op("GoToStage", &MapManager::GoToStage);
}

// --- pages

void SelectPlateController::Start() {
    if (backButton.exists()) backButton->onClick().addListener(*this, [this] { Back(); });
    if (nextButton.exists()) nextButton->onClick().addListener(*this, [this] { Next(); });
    SetActivePage(currentPageIndex);
}

void SelectPlateController::Back() {
    if (currentPageIndex <= 0) return;
    SetActivePage(--currentPageIndex);
}

void SelectPlateController::Next() {
    if (currentPageIndex >= pageCount() - 1) return;
    SetActivePage(++currentPageIndex);
}

// Leaves currentPageIndex as it is, so a direct call changes the picture but not where Back and
// Next continue from; they move the index themselves before calling.
void SelectPlateController::SetActivePage(int index) {
    if (index < 0 || index >= pageCount()) {
        world().log().error("Index out of range: " + std::to_string(index));
        return;
    }
    for (int i = 0; i < pageCount(); ++i) setActive(pages[static_cast<std::size_t>(i)], i == index);
}

// A bad index is logged by SetActivePage and not stored, so the current page stays both shown and
// remembered.
void SelectPlateController::GoToPage(int index) {
    SetActivePage(index);
    if (index >= 0 && index < pageCount()) currentPageIndex = index;
}

VANTOR_COMPONENT(SelectPlateController) {
    using C = SelectPlateController;
    bind.field("pages", &C::pages)
        .field("nextButton", &C::nextButton, true)
        .field("backButton", &C::backButton, true)
        .field("currentPageIndex", &C::currentPageIndex);
    bind.op("Back", &C::Back).op("Next", &C::Next).op("SetActivePage", &C::SetActivePage).op("GoToPage", &C::GoToPage);
}

}  // namespace vantor::util
