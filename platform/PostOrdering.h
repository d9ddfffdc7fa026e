#pragma once
// Qt's event queue orders each post before its delivery, but Qt is not built
// with the thread checker, so the checker cannot see that order: whatever a
// post carries (the event, a hand-over step, the data written before it)
// looks unordered against its delivery. Builds with the checker hold one
// lock around each post of ours and take it again on delivery, which makes
// the order visible; other builds do nothing here.

#if defined(__SANITIZE_THREAD__)
#define TOFRA_THREAD_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TOFRA_THREAD_CHECKS 1
#endif
#endif

#ifdef TOFRA_THREAD_CHECKS
#include <mutex>
#endif

namespace platform {

#ifdef TOFRA_THREAD_CHECKS
inline std::mutex& PostOrderingMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Held while a post of ours is built and handed to Qt.
class PostGuard {
public:
    PostGuard() : m_lock(PostOrderingMutex()) {}

private:
    std::lock_guard<std::mutex> m_lock;
};

// Called first by whatever a post delivers.
inline void OrderAfterPost()
{
    std::lock_guard<std::mutex> lock(PostOrderingMutex());
}
#else
class PostGuard {
public:
    PostGuard() {}
};
inline void OrderAfterPost() {}
#endif

} // namespace platform
