#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Loop.h"

int main(int, char**) {
    engine::GameObject::Create("World");
    engine::Runtime::StepFrames(60, 1.0f / 60.0f);
    std::printf("varnholt: ran 60 frames, %d objects\n", engine::Runtime::ObjectCount());
    return 0;
}
