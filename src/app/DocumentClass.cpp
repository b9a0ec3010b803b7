/*
 * Brings up the document: the stage reference and the document's place under root are set before
 * addedToStage runs the start-up.
 */
#include "app/DocumentClass.h"

#include "platform/DisplayObject.h"

std::shared_ptr<DocumentClass> DocumentClass::create(const std::shared_ptr<DisplayObject>& stage,
                                                     const std::shared_ptr<DisplayObject>& root) {
    auto documentClass = std::make_shared<DocumentClass>();
    stageRef = stage;
    root->addChild(documentClass->document);
    documentClass->addedToStage();
    return documentClass;
}
