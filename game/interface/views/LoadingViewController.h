#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "interface/views/BaseViewController.h"
#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
class Image;
class Text;
}  // namespace engine

namespace Varnholt {

// The designers' values for the loading view (resources/UI/LoadingView.json).
struct LoadingViewLayout {
    static constexpr std::string_view ClassName = "LoadingViewLayout";
    static constexpr const char* AssetName = "UI/LoadingView";

    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units [Limit: 1..10000]
    glm::vec4 backgroundColor{0.08f, 0.1f, 0.14f, 1.0f};
    TextLayout title;
    ImageLayout bar;  // the bar's frame; the fill covers it
    glm::vec4 fillColor{0.95f, 0.75f, 0.2f, 1.0f};
    TextLayout percent;  // its text is shown until the first step of the first load

    LoadingViewLayout();
    void Read(engine::AssetReader& reader);
};

// The view of the scene "Loading": a bar and its percentage, set by the loading scene's driver.
class LoadingViewController : public BaseViewController {
public:
    static constexpr const char* TemplateName = "LoadingView";
    static void RegisterTemplate();

    // The bar's fill is `amount` (0 to 1); the text is the percentage rounded to two decimals,
    // halves to even, written without trailing zeros: 0.02 gives "2%".
    void SetLoadingAmount(float amount);
    // The text that SetLoadingAmount shows for `amount`.
    static std::string PercentText(float amount);

    // Both put the bar back to 0 and leave the text as it is.
    void OnShow() override;
    void OnClose() override;

    // Set by the template.
    engine::Text* loadingPercentText = nullptr;
    engine::Image* loadingSliderImage = nullptr;
};

}  // namespace Varnholt
