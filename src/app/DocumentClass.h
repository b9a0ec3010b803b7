#pragma once

#include <memory>

#include "app/Main.h"

class DisplayObject;

// The document object: the first display object of the program, a Main with
// nothing of its own.
class DocumentClass : public Main {
public:
    // Adds the document under the platform's root container (`root`, a child
    // of the stage) and runs the one-time start-up (Main::addedToStage) at
    // once, as adding it to the stage does.
    static std::shared_ptr<DocumentClass> create(const std::shared_ptr<DisplayObject>& stage,
                                                 const std::shared_ptr<DisplayObject>& root);
};
