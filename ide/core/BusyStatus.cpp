// The busy counter behind the status-bar text.
#include "ide/core/BusyStatus.h"

namespace ide {

void CBusyStatus::Begin(const std::string& text) {
    ++m_count;
    m_showText(text);
}

void CBusyStatus::SetText(const std::string& text) {
    m_showText(text);
}

void CBusyStatus::End() {
    if (m_count > 0) --m_count;
    if (m_count == 0) m_showText(std::string());
}

}  // namespace ide
