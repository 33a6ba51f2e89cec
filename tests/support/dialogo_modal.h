// For GUI tests: acts on a modal dialog once the code under test shows it
// (its exec() runs the event loop, where the check runs every 10 ms).
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace testing_support {

// Runs accion on the modal dialog of type T as soon as it is shown, once,
// while the object lives.
template <typename T>
class AlMostrarse {
public:
    explicit AlMostrarse(std::function<void(T*)> accion) {
        QObject::connect(&reloj_, &QTimer::timeout, [this, accion] {
            auto* dialogo = qobject_cast<T*>(QApplication::activeModalWidget());
            if (dialogo == nullptr) return;
            reloj_.stop();
            visto_ = true;
            accion(dialogo);
        });
        reloj_.start(10);
    }
    AlMostrarse(const AlMostrarse&) = delete;
    AlMostrarse& operator=(const AlMostrarse&) = delete;

    bool visto() const { return visto_; }

private:
    QTimer reloj_;
    bool visto_ = false;
};

}  // namespace testing_support
