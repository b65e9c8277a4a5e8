// The runtime's clock: today's day number and the time of day, injectable so that the
// frame's date and time and the result times are testable.
#pragma once

namespace ui {

class Clock {
public:
    virtual ~Clock() = default;
    virtual long today() const = 0;      // day number (see datetime_picture.h)
    virtual long timeOfDay() const = 0;  // hundredths of a second since midnight
};

// The computer's local date and time.
class SystemClock : public Clock {
public:
    long today() const override;
    long timeOfDay() const override;
};

// A clock that stands still until a test moves it; advancing past midnight turns the day.
class TestClock : public Clock {
public:
    TestClock(long today, long timeOfDay) : today_(today), time_(timeOfDay) {}
    long today() const override { return today_; }
    long timeOfDay() const override { return time_; }
    void set(long today, long timeOfDay)
    {
        today_ = today;
        time_ = timeOfDay;
    }
    void advance(long hundredths);

private:
    long today_;
    long time_;
};

}  // namespace ui
