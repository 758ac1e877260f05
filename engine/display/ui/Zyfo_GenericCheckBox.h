// A check box. Disabled, it shows "mouse_normal" while keeping its `checked` value; the
// next release on the stage shows its state again.
#pragma once
#include "engine/display/ui/Zyfo_AbstractOption.h"

class Zyfo_GenericCheckBox : public Zyfo_AbstractOption {
public:
    Zyfo_GenericCheckBox(std::string id, std::shared_ptr<rt::MovieClip> source, std::string value,
                         Callback callback = nullptr)
        : Zyfo_AbstractOption(std::move(id), std::move(source), std::move(value), std::move(callback)) {}

    void setEnabled(bool value) override;
};
