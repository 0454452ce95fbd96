#include "core/input_lock.h"

Input_Lock::Token& Input_Lock::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        Release();
        m_Holders = std::move(other.m_Holders);
        other.m_Holders.reset();
    }
    return *this;
}

void Input_Lock::Token::Release() {
    if (const std::shared_ptr<int> holders = m_Holders.lock()) --*holders;
    m_Holders.reset();
}
