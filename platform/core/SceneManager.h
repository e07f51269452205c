#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace engine {

class GameObject;

// The familiar static face of the current engine's scene handling.
class SceneManager {
public:
    static void Register(const std::string& name, int buildIndex, SceneBuilder builder) {
        Engine::Current().RegisterScene(name, buildIndex, std::move(builder));
    }
    static bool LoadScene(const std::string& name) { return Engine::Current().LoadScene(name); }
    static bool LoadScene(int buildIndex) { return Engine::Current().LoadScene(buildIndex); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return Engine::Current().LoadSceneAsync(name);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
        return Engine::Current().LoadSceneAsync(buildIndex);
    }
    static Scene& GetActiveScene() { return Engine::Current().ActiveScene(); }
    static int sceneCountInBuildSettings() { return Engine::Current().SceneCountInBuild(); }
};

// Keeps a root object (and its children) through scene loads.
inline void DontDestroyOnLoad(GameObject& object) {
    Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
