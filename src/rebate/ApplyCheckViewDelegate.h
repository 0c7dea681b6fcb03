#pragma once
// Told by the verification form that the server stored its request.
class ApplyCheckViewDelegate {
public:
    virtual ~ApplyCheckViewDelegate() = default;
    virtual void applyCheckSuccess() {}
};
