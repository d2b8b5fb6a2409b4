/** The product's mark on the floating ball: a pointer with a spark. */
export function BallMark() {
  return (
    <svg width="30" height="30" viewBox="0 0 32 32" aria-hidden="true">
      <path
        d="M9 5 L9 24 L13.6 19.8 L17 27 L20.2 25.6 L16.8 18.6 L23 18.4 Z"
        fill="currentColor"
        stroke="currentColor"
        strokeWidth="1.2"
        strokeLinejoin="round"
      />
      <path d="M24.5 4 L25.6 7.4 L29 8.5 L25.6 9.6 L24.5 13 L23.4 9.6 L20 8.5 L23.4 7.4 Z" fill="#FFD66B" />
    </svg>
  )
}
