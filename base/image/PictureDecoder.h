#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include "kit/image/Image.h"

namespace qvbase {

// Decodes pictures on a thread of its own, one at a time in the order asked, and hands each
// result to the GUI thread (kit::PostCallback). One at a time bounds what decoding holds to one
// picture's pixels; the thread ends when nothing is left to decode.
class PictureDecoder {
public:
    using Decode = std::function<kit::Image()>;
    using Done = std::function<void(const kit::Image&)>;

    PictureDecoder();
    // Cancels everything; a decode that runs ends on its own and its result is dropped.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues decode; done runs on the GUI thread with its result unless cancelled first (an
    // empty picture when no thread could be started). Answers the ticket that cancels it.
    // GUI thread only, like the rest.
    std::uint64_t Start(Decode decode, Done done);
    // A decode not yet started is dropped with what it holds; a running one's result is.
    void Cancel(std::uint64_t ticket);
    void CancelAll();
    // Decodes whose done has neither run nor been cancelled.
    std::size_t GetPendingCount() const;

private:
    struct State;
    static void Drain(const std::shared_ptr<State>& s);
    static void Deliver(State& s, std::uint64_t ticket, const kit::Image& image);

    std::shared_ptr<State> state;
};

}  // namespace qvbase
