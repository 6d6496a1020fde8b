#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "interface/views/BaseViewController.h"
#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
}

namespace Varnholt {

// The designers' values for the views that show only their title so far (resources/UI/).
struct PlaceholderViewLayout {
    static constexpr std::string_view ClassName = "PlaceholderViewLayout";
    static constexpr const char* AssetName = "UI/PlaceholderView";

    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units [Limit: 1..10000]
    TextLayout title;                                 // its text is each view's own title

    PlaceholderViewLayout();
    void Read(engine::AssetReader& reader);
};

// A view whose screen is still to come: a canvas with its title. Showing it does nothing more;
// closing it deactivates it.
class PlaceholderViewController : public BaseViewController {
public:
    void OnClose() override { Owner().SetActive(false); }

    // Fills a template root with a placeholder view of class View.
    template <class View>
    static View* Build(engine::GameObject& root, Varnholt::ViewType type, const std::string& title) {
        BuildCanvas(root, title);
        auto* view = root.AddComponent<View>();
        view->viewType = type;
        return view;
    }

private:
    static void BuildCanvas(engine::GameObject& root, const std::string& title);
};

}  // namespace Varnholt
