#pragma once
#include <cstdint>
#include <utility>

namespace sys {

class MessageHandler;

// Payload of a posted message; owned by the message and deleted by whoever handles it.
class MessageData {
public:
    virtual ~MessageData() = default;
};

template <class T>
class TypedMessageData : public MessageData {
public:
    explicit TypedMessageData(T value) : data(std::move(value)) {}
    T data;
};

// Matches every message id in Clear.
inline constexpr uint32_t MQID_ANY = static_cast<uint32_t>(-1);

struct Message {
    MessageHandler* phandler = nullptr;
    uint32_t message_id = 0;
    MessageData* pdata = nullptr;
};

// Receives messages posted to a thread's queue. Destroying a handler removes its pending
// messages from every queue, so nothing is delivered to a dead handler.
class MessageHandler {
public:
    MessageHandler() = default;
    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;
    virtual ~MessageHandler();
    virtual void OnMessage(Message* msg) = 0;
};

}  // namespace sys
