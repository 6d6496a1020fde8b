#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

// Progress of an asynchronous load; awaited with engine::Await.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
};

// Scenes are registered by name with a builder that creates their objects.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Takes effect at the end of the current frame (or at once outside a frame).
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static const std::string& ActiveSceneName();
    // Runs after every scene load with the new scene's name.
    static void OnSceneLoaded(std::function<void(const std::string&)> listener);
};

// Templates ("prefabs"): named builders of object trees. The builder fills an inactive root;
// Instantiate activates it afterwards, so every Awake sees the finished tree.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;
    enum class Activation { Active, Inactive };
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Unknown names log an error and give nullptr.
    static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr,
                                   Activation activation = Activation::Active);
};

}  // namespace engine
