#pragma once

#include <QApplication>

// The application object. Its event dispatch is the general error handler: a failure raised in
// any event handler is shown to the user and the program goes on.
class BrevalonApplication : public QApplication {
    Q_OBJECT
public:
    BrevalonApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // The session is ending (the session manager's last word): whoever handles this ends the
    // program itself, without a question, as nobody may be there to answer one.
    void quitRequested();

protected:
    bool event(QEvent* event) override;
};
