#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Screen.h"
#include "engine/UI.h"

// A 800 x 600 screen with one canvas at one unit per pixel and an event system, so positions in
// the tests read as pixels.
class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Screen::SetSize(800, 600);
        canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Screen::SetSize(engine::Screen::defaultWidth, engine::Screen::defaultHeight);
    }

    // An element placed by its bottom-left corner inside its parent's rectangle.
    engine::RectTransform* Element(const std::string& name, engine::GameObject* parent, float x, float y,
                                   float width, float height) {
        engine::GameObject* object = engine::GameObject::Create(name, parent ? parent : canvasObject);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
        rect->anchoredPosition = {x, y};
        rect->sizeDelta = {width, height};
        return rect;
    }
    engine::Image* ImageAt(const std::string& name, engine::GameObject* parent, float x, float y, float width,
                           float height) {
        return Element(name, parent, x, y, width, height)->Owner().AddComponent<engine::Image>();
    }

    std::vector<std::string> HitNames(glm::vec2 point) const {
        std::vector<std::string> names;
        for (engine::GameObject* object : events->RaycastAll(point)) names.push_back(object->Name());
        return names;
    }

    // One frame with the pointer at `point`, pressed or not.
    void Pointer(glm::vec2 point, bool pressed) {
        engine::Input::InjectPointer(point, pressed);
        engine::Runtime::Step(1.0f / 60.0f);
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};
