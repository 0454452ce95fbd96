#pragma once
// Input_Lock: holds the game's buttons while a rewarded advert runs. Whoever locks keeps a
// Token; the buttons work again when the last token is released or destroyed, so a screen that
// goes away while its advert runs cannot leave the game locked. A runtime service:
// runtime.service<Input_Lock>().
#include <memory>

class Input_Lock {
public:
    class Token {
    public:
        Token() = default;
        Token(Token&& other) noexcept : m_Holders(std::move(other.m_Holders)) { other.m_Holders.reset(); }
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() { Release(); }

        void Release();
        bool Held() const { return !m_Holders.expired(); }

    private:
        friend class Input_Lock;
        explicit Token(const std::shared_ptr<int>& holders) : m_Holders(holders) { ++*holders; }
        std::weak_ptr<int> m_Holders;
    };

    // Locks the input until the token goes.
    [[nodiscard]] Token Hold() { return Token(m_Holders); }
    bool Open() const { return *m_Holders == 0; }

private:
    // Shared with the tokens, which may outlive the service while a runtime ends.
    std::shared_ptr<int> m_Holders = std::make_shared<int>(0);
};
