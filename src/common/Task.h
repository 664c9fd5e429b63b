// A chain of moves as a coroutine. A Task starts when it is awaited (or started by its owner)
// and runs until it waits; whoever awaits it resumes when it has finished. Every Task owns its
// frame: the frame of a routine that awaits another holds that one's Task until it returns, so
// destroying the outermost frame of a chain destroys every routine suspended inside it, and
// with them the chain's wait. An empty Task<> (no frame) stands for nothing left to do: awaiting
// it goes on at once.
//
// Await a value into a variable before testing it: GCC 12 compiles `if (co_await f() == 2)` and
// `co_return co_await f();` in some of our routines into a trap instruction.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <new>
#include <optional>
#include <utility>

namespace zandrel {

namespace task_detail {

// Frames come and go by the thousand in a played hand; freed ones are kept for the next frame
// of the same size class, so a frame costs no call to the general allocator once warmed up.
class FramePool {
  public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

    static void* Allocate(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        Block*& head = Heads()[c];
        if (head) {
            Block* block = head;
            head = block->next;
            return block;
        }
        return ::operator new((c + 1) * kGranule);
    }

    static void Free(void* p, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        Block* block = static_cast<Block*>(p);
        block->next = Heads()[c];
        Heads()[c] = block;
    }

  private:
    struct Block {
        Block* next;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    // Plain thread-local lists (no constructor, no destructor, so no guard on each use). The
    // blocks kept are given back to the system only with the process.
    static Block** Heads() {
        thread_local Block* heads[kClasses];
        return heads;
    }
};

struct PromiseBase {
    std::coroutine_handle<> continuation;  // the routine awaiting this one; none at the top

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept {
            // Back to the routine that awaited this one; at the top, to whoever resumed it.
            if (const std::coroutine_handle<> next = done.promise().continuation) return next;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    // The game's routines do not throw; one that did would leave a chain half moved.
    void unhandled_exception() noexcept { std::terminate(); }

    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { FramePool::Free(p, size); }
};

}  // namespace task_detail

template <typename T = void>
class [[nodiscard]] Task;

namespace task_detail {

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T Take() { return std::move(*value); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void Take() noexcept {}
};

}  // namespace task_detail

template <typename T>
class [[nodiscard]] Task {
  public:
    using promise_type = task_detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // True once it has run to its end; an empty task has nothing to run.
    bool Done() const { return !handle_ || handle_.done(); }

    // Runs a task that nobody awaits until it first waits (or ends). Its owner destroys it.
    void Start() {
        if (handle_) handle_.resume();
    }

    // Destroys the frame, and with it every routine suspended inside it.
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    // Awaiting a task runs it at once; the awaiting routine goes on when it returns.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle handle;
            bool await_ready() const noexcept { return !handle; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
                handle.promise().continuation = awaiting;
                return handle;
            }
            T await_resume() { return handle.promise().Take(); }
        };
        return Awaiter{handle_};
    }

  private:
    Handle handle_;
};

namespace task_detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

}  // namespace task_detail

}  // namespace zandrel
