#pragma once
// The PC speaker: a tone at a frequency until it is switched off.

namespace kiertola::platform {

class Host;

class Speaker {
public:
    explicit Speaker(Host& host) : host_(host) {}
    void sound(int hertz);
    void noSound();
    int frequency() const { return hertz_; }  // 0 when silent

private:
    Host& host_;
    int hertz_ = 0;
};

}  // namespace kiertola::platform
