#include "send_model.h"

namespace diag {

bool SendModel::Begin()
{
    if (running_) return false;
    running_ = true;
    callOff_ = false;
    return true;
}

void SendModel::End()
{
    running_ = false;
    callOff_ = false;
}

void SendModel::CallOff()
{
    if (running_) callOff_ = true;
}

void SendModel::Starting(const SetupWrite& write, std::size_t index, std::size_t count)
{
    progress_ = Progress{write.n, index + 1, count};
}

std::vector<MessagePiece> SendModel::LostLines() const
{
    if (!last_ || !last_->contactLost || last_->calledOff) return {};
    return ContactLostLines(last_->run);
}

}  // namespace diag
