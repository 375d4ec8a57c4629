// The screen's drawing context, held for one query or one grab.
#pragma once

#include <windows.h>

class JScreenContext {
  public:
    JScreenContext() : dc_(GetDC(nullptr)) {}
    ~JScreenContext() {
        if (dc_) ReleaseDC(nullptr, dc_);
    }
    JScreenContext(const JScreenContext&) = delete;
    JScreenContext& operator=(const JScreenContext&) = delete;
    HDC get() const { return dc_; }

  private:
    HDC dc_;
};
