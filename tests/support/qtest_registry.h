// One Qt Test program over several test objects: each test file registers its object and one
// main() (QTEST_REGISTRY_MAIN, in one file of the folder) runs them all.
#pragma once

#include <QApplication>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

// The list is a local static, made on the first call. Registrations run while the static objects
// of several files are being set up, in an order the language does not fix, and each of them finds
// the list ready.
inline std::vector<std::function<QObject*()>>& qtest_registry() {
    static std::vector<std::function<QObject*()>> tests;
    return tests;
}

// Takes a maker, not an object, so nothing derived from QObject exists before main() has its
// QApplication. The returned 0 only gives the macro's static variable something to be initialised
// with.
inline int register_qtest(std::function<QObject*()> make) {
    qtest_registry().push_back(std::move(make));
    return 0;
}

// The class name becomes part of a variable name, so it must be a plain identifier without a
// namespace.
#define REGISTER_QTEST(cls) static const int cls##_registered = register_qtest([] { return new cls; })

// Each object is made, run and destroyed before the next one is made. The qExec results are added
// up, so 0 means that every object passed.
#define QTEST_REGISTRY_MAIN                                                                                  \
    int main(int argc, char** argv) {                                                                        \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        int failed = 0;                                                                                      \
        for (const auto& make : qtest_registry()) {                                                          \
            std::unique_ptr<QObject> test(make());                                                           \
            failed += QTest::qExec(test.get(), argc, argv);                                                  \
        }                                                                                                    \
        return failed;                                                                                       \
    }
