#pragma once
#include <vector>

#include "platform/assets/asset_names.h"
#include "platform/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace vantor {
struct RecordInfo;
}

namespace vantor::util {

// Steps through stages, each a group of objects and a picture; stepping past an end wraps.
// Stepping hides the current stage's objects only: other stages' objects keep their flags.
class MapManager : public Component {
public:
    struct ObjectPair {
        std::vector<ObjectRef> Stage;
        Sprite elementSprite;
        static const RecordInfo& recordInfo();
    };

    std::vector<ObjectPair> objectPairs;
    Ref<Image> displayImage;  // optional
    int currentIndex = 0;
    Ref<Button> BackButton;
    Ref<Button> NextButton;

    void Start() override;

    void NextStage();
    void PreviousStage();
    void UpdateStage();
    void GoToStage(int index);

private:
    // The current stage, or none while currentIndex lies outside the stages.
    const ObjectPair* currentStage() const;
    void moveTo(long long index);
    int stageCount() const { return static_cast<int>(objectPairs.size()); }
};

// Steps through pages, one object each, exactly one shown; stepping stops at either end.
class SelectPlateController : public Component {
public:
    std::vector<ObjectRef> pages;
    Ref<Button> nextButton;  // optional
    Ref<Button> backButton;  // optional
    int currentPageIndex = 0;

    void Start() override;

    void Back();
    void Next();
    // Shows page `index` and hides the others; leaves currentPageIndex as it is.
    void SetActivePage(int index);
    // Shows page `index` and keeps it as the current page, so the next Back or Next steps from
    // it: a page index's jump in one call, where walking there with Back and Next would take one
    // call a page. Out of range, it logs as SetActivePage does and changes nothing.
    void GoToPage(int index);

private:
    int pageCount() const { return static_cast<int>(pages.size()); }
};

}  // namespace vantor::util
